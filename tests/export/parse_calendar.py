"""Reads an iCalendar file with python3-icalendar and prints its events as JSON.

Usage: parse_calendar.py FILE

Prints {"events": [{"uid", "start", "end", "allDay", "summary", "description", "stamp"}]}
in file order; dates in ISO form. Exits non-zero when the file does not parse or holds no
calendar.
"""

import datetime
import json
import sys

from icalendar import Calendar


def iso(value):
    return value.isoformat() if value is not None else None


def main(path):
    with open(path, "rb") as handle:
        calendar = Calendar.from_ical(handle.read())
    if calendar.name != "VCALENDAR" or str(calendar.get("VERSION")) != "2.0":
        sys.exit("not an iCalendar 2.0 calendar")
    events = []
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND")
        events.append({
            "uid": str(event.get("UID")),
            "start": iso(start),
            "end": iso(end),
            "allDay": not isinstance(start, datetime.datetime),
            "summary": str(event.get("SUMMARY")),
            "description": str(event.get("DESCRIPTION", "")),
            "stamp": iso(event.decoded("DTSTAMP")),
        })
    json.dump({"events": events}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
