#!/usr/bin/python3
"""Reads recallpad's CSV export back with Python's csv module.

Usage: check_csv_with_python.py <journal_csv_fixture> <recallpad> <scratch folder>

Makes a journal of awkward answers in a private data folder, exports it with
`recallpad --export-journal`, and checks that the csv module reads exactly the
fields the journal holds: every comma, quote and line break where it was.
"""
import csv
import json
import os
import subprocess
import sys


def main():
    fixture, program, scratch = sys.argv[1:4]
    data = os.path.join(scratch, "data")
    os.makedirs(os.path.join(data, "recallpad"), exist_ok=True)
    journal = os.path.join(data, "recallpad", "journal.sqlite")
    if os.path.exists(journal):
        os.remove(journal)
    expected_file = os.path.join(scratch, "expected.json")
    subprocess.run([fixture, journal, expected_file], check=True)
    with open(expected_file, encoding="utf-8") as f:
        expected = json.load(f)

    out = os.path.join(scratch, "answers.csv")
    env = dict(os.environ, XDG_DATA_HOME=data)
    done = subprocess.run([program, "--export-journal", out], env=env, capture_output=True)
    if done.returncode != 0:
        sys.exit("export failed: %s" % done.stderr.decode())

    with open(out, "rb") as f:
        raw = f.read()
    raw.decode("utf-8")  # the whole file is UTF-8
    with open(out, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
    if rows != expected:
        for i, (got, want) in enumerate(zip(rows, expected)):
            if got != want:
                sys.exit("row %d differs:\n  read     %r\n  expected %r" % (i, got, want))
        sys.exit("%d rows read, %d expected" % (len(rows), len(expected)))
    # Records end with CR LF, also inside the file, and quoted line breaks survive as they were.
    if not raw.endswith(b"\r\n") or raw.count(b"\r\n") < len(expected):
        sys.exit("records are not ended by CR LF")
    print("csv module read %d rows exactly" % len(rows))


if __name__ == "__main__":
    main()
