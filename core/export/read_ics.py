"""Reads an iCalendar file with Debian's python3-icalendar and prints, as JSON, the fields
of every VTODO and VEVENT, so that a test can compare them with what libical reads.
Every warning is an error.

    read_ics.py FILE
"""
import json
import sys
import warnings

warnings.simplefilter("error")

import icalendar  # noqa: E402


def text(value):
    if isinstance(value, list):
        return [text(v) for v in value]
    if hasattr(value, "to_ical"):
        raw = value.to_ical()
        return raw.decode("utf-8") if isinstance(raw, bytes) else str(raw)
    return str(value)


def categories(component):
    found = component.get("CATEGORIES")
    if found is None:
        return []
    found = found if isinstance(found, list) else [found]
    names = []
    for item in found:
        names.extend(str(c) for c in item.cats)
    return names


def main():
    with open(sys.argv[1], "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    out = {"version": str(calendar.get("VERSION")), "prodid": str(calendar.get("PRODID")), "components": []}
    for component in calendar.walk():
        if component.name not in ("VTODO", "VEVENT"):
            continue
        fields = {"type": component.name}
        for name in ("UID", "SUMMARY", "DESCRIPTION", "STATUS", "TRANSP", "X-VYR-RECURRENCE", "X-VYR-ORIGIN"):
            if name in component:
                fields[name] = str(component[name])
        for name in ("DTSTART", "DUE", "DTEND", "DTSTAMP", "RRULE"):
            if name in component:
                fields[name] = text(component[name])
        if "PRIORITY" in component:
            fields["PRIORITY"] = int(component["PRIORITY"])
        fields["CATEGORIES"] = categories(component)
        fields["alarms"] = [{"ACTION": str(a["ACTION"]), "TRIGGER": text(a["TRIGGER"]),
                             "DESCRIPTION": str(a.get("DESCRIPTION", ""))}
                            for a in component.walk() if a.name == "VALARM"]
        out["components"].append(fields)
    json.dump(out, sys.stdout, ensure_ascii=False, sort_keys=True)


if __name__ == "__main__":
    main()
