#!/usr/bin/python3
"""Reads a calendar file as the PC's calendar programs do.

Checks the file's lines (UTF-8, CR LF, at most 75 octets, folds between characters), reads it
with an iCalendar parser and prints one JSON line per event, sorted by UID. Then imports it into
calcurse and exits with 1 when calcurse shows another day, time or text for any event."""
import json
import os
import subprocess
import sys
import tempfile

from icalendar import Calendar


def check_lines(raw):
    if not raw.endswith(b"\r\n"):
        sys.exit("the file does not end with CR LF")
    for number, line in enumerate(raw[:-2].split(b"\r\n"), 1):
        if b"\n" in line or b"\r" in line:
            sys.exit(f"line {number}: a bare line end")
        if len(line) > 75:
            sys.exit(f"line {number}: {len(line)} octets")
        line.decode("utf-8")  # a fold that split a character fails here


def value_text(value):
    if hasattr(value, "hour"):
        return value.strftime("%Y%m%dT%H%M")
    return value.strftime("%Y%m%d")


def read_events(raw):
    calendar = Calendar.from_ical(raw)
    events = []
    for event in calendar.walk("VEVENT"):
        events.append({
            "uid": str(event["UID"]),
            "start": value_text(event.decoded("DTSTART")),
            "end": value_text(event.decoded("DTEND")),
            "summary": str(event["SUMMARY"]),
            "description": str(event.get("DESCRIPTION", "")),
        })
    return sorted(events, key=lambda e: e["uid"])


def calcurse_view(path, first, last):
    with tempfile.TemporaryDirectory() as data:
        subprocess.run(["calcurse", "-D", data, "-i", path], check=True, capture_output=True)
        shown = subprocess.run(
            ["calcurse", "-D", data, "--input-datefmt", "4", "--output-datefmt", "%Y%m%d",
             "-Q", "--from", first, "--to", last,
             "--format-apt", "A|%(start:%Y%m%dT%H%M)|%(end:%Y%m%dT%H%M)|%m\n",
             "--format-event", "E|%m\n"],
            check=True, capture_output=True, text=True).stdout
        notes_folder = os.path.join(data, "notes")
        notes = set()
        for name in os.listdir(notes_folder):
            with open(os.path.join(notes_folder, name), encoding="utf-8") as note:
                notes.add(note.read().rstrip("\n"))
    seen = set()
    day = None
    for line in shown.splitlines():
        if line.endswith(":") and line[:-1].isdigit():
            day = line[:-1]
        elif line.startswith("A|"):
            seen.add(line)
        elif line.startswith("E|"):
            seen.add(f"E|{day}|{line[2:]}")
    return seen, notes


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        raw = f.read()
    check_lines(raw)
    events = read_events(raw)
    for event in events:
        print(json.dumps(event, ensure_ascii=False))
    if not events:
        return
    days = [e["start"][:8] for e in events] + [e["end"][:8] for e in events]
    first, last = min(days), max(days)
    iso = lambda d: f"{d[:4]}-{d[4:6]}-{d[6:]}"
    seen, notes = calcurse_view(path, iso(first), iso(last))
    for event in events:
        if "T" in event["start"]:
            shown = f"A|{event['start']}|{event['end']}|{event['summary']}"
        else:
            shown = f"E|{event['start']}|{event['summary']}"
        if shown not in seen:
            sys.exit(f"calcurse does not show {shown!r}; it shows {sorted(seen)!r}")
        if event["description"] and event["description"] not in notes:
            sys.exit(f"calcurse has no note {event['description']!r}")


main()
