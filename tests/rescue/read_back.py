"""Reads what vyrtool exports with Debian's Python readers and prints it as JSON, for the
tests of tests/rescue. Every warning is an error.

    read_back.py categories FILE...   each VTODO and VEVENT: its UID, its summary, its
                                      categories as vobject and as icalendar read them
    read_back.py csv FILE             the rows of a table, as Python's csv module reads it
"""
import csv
import json
import sys
import warnings

warnings.simplefilter("error")

import icalendar  # noqa: E402
import vobject  # noqa: E402


def categories(paths):
    out = []
    for path in paths:
        with open(path, "r", encoding="utf-8", newline="") as f:
            text = f.read()
        by_uid = {}
        for calendar in vobject.readComponents(text):
            for component in calendar.getChildren():
                if component.name not in ("VTODO", "VEVENT"):
                    continue
                names = []
                for line in component.contents.get("categories", []):
                    names.extend(line.value)
                by_uid[component.uid.value] = {"uid": component.uid.value, "summary": component.summary.value,
                                               "vobject": names}
        for component in icalendar.Calendar.from_ical(text).walk():
            if component.name not in ("VTODO", "VEVENT"):
                continue
            found = component.get("CATEGORIES")
            found = [] if found is None else found if isinstance(found, list) else [found]
            names = [str(c) for item in found for c in item.cats]
            by_uid[str(component["UID"])]["icalendar"] = names
        out.extend(by_uid.values())
    return out


def rows(path):
    with open(path, "r", encoding="utf-8", newline="") as f:
        return list(csv.reader(f, strict=True))


def main():
    if sys.argv[1] == "categories":
        result = categories(sys.argv[2:])
    else:
        result = rows(sys.argv[2])
    json.dump(result, sys.stdout, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main()
