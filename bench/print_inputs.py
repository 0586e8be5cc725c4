#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
"""Writes the large inputs that bench_print_pdf times besides the generated book:

  print_inputs.py FOLDER

table.rtf   2,000 table rows of 60 cells
words.rtf   one paragraph of a million words
empty.rtf   a million empty paragraphs
"""
import os
import sys

HEAD = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n"


def table(rows=2000, cells=60):
    width = 9000 // cells
    row = "\\trowd" + "".join(f"\\cellx{width * (c + 1)}" for c in range(cells)) + "\n"
    parts = [HEAD]
    for r in range(rows):
        parts.append(row)
        parts.append("".join(f"\\intbl {r}.{c}\\cell " for c in range(cells)))
        parts.append("\\row\n")
    parts.append("\\pard}")
    return "".join(parts)


def words(count=1_000_000):
    vocabulary = ["alpha", "be", "gamma", "do", "epsilon", "fee", "go", "hotel"]
    body = " ".join(vocabulary[i % len(vocabulary)] for i in range(count))
    return HEAD + body + "\\par}"


def empty(count=1_000_000):
    return HEAD + "\\par\n" * count + "}"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, make in (("table", table), ("words", words), ("empty", empty)):
        path = os.path.join(folder, name + ".rtf")
        with open(path, "w", encoding="ascii") as out:
            out.write(make())
        print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
