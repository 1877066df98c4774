"""Reads a file of vCards with Debian's python3-vobject and prints, as JSON, the fields of
each card. Every warning is an error.

    read_vcf.py FILE
"""
import json
import sys
import warnings

warnings.simplefilter("error")

import vobject  # noqa: E402


def main():
    with open(sys.argv[1], "r", encoding="utf-8", newline="") as f:
        data = f.read()
    cards = []
    for card in vobject.readComponents(data, validate=True):
        fields = {"version": card.version.value, "fn": card.fn.value}
        n = card.n.value
        fields["n"] = [n.family, n.given, n.additional, n.prefix, n.suffix]
        if hasattr(card, "org"):
            fields["org"] = card.org.value
        fields["tel"] = [{"type": t.params.get("TYPE", []), "value": t.value} for t in card.contents.get("tel", [])]
        if hasattr(card, "adr"):
            a = card.adr.value
            fields["adr"] = [a.box, a.extended, a.street, a.city, a.region, a.code, a.country]
        if hasattr(card, "note"):
            fields["note"] = card.note.value
        fields["uid"] = card.uid.value
        cards.append(fields)
    json.dump(cards, sys.stdout, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main()
