#!/usr/bin/env python3
"""Writes the seed inputs of the outline fuzz targets under corpus/.

The CSV outlines are written by LibreOffice from a small spreadsheet made up here (Debian's
libreoffice-calc-nogui), as a person exports one. The tab-indented outlines are plain text;
the UTF-16 one is converted by iconv. Run from anywhere: python3 fuzz/make-seeds.py
"""
import os
import shutil
import subprocess
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))

ROWS = [
    ("1", "Trip", "Where, when and with whom."),
    ("1.1", "Train times, \"fast\" ones first", ""),
    ("1.1.1", "Tickets", "Two lines:\nbook early, keep the receipt."),
    ("1.2", "Packing, in order", ""),
    ("1.2.3.4.5.6.7.8.9.10.11", "Deeper than an outline goes", ""),
    ("2)", "Budget für Übernachtungen", "Preis € pro Nacht"),
    ("2;1", "", "An idea without a title"),
    ("3/1", "Notes", ""),
]

OUTLINE = ["Trip", "\tTrain times", "\t\tTickets", "\tPacking", "\t\t\t\tA jump of three levels",
           "Budget für Übernachtungen", "\t\tA jump from the top", "", "    Blanks are no depth",
           "Notes\twith a tab inside"]


def write_fods(path, header, rows):
    def cell(text):
        return ('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
                % "</text:p><text:p>".join(escape(line) for line in text.split("\n")))
    lines = ['<table:table-row>%s</table:table-row>' % "".join(cell(c) for c in row) for row in [header] + rows]
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
                'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
                'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" '
                'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
                '<office:body><office:spreadsheet><table:table table:name="Outline">'
                + "\n".join(lines) + '</table:table></office:spreadsheet></office:body></office:document>\n')


def csv_by_libreoffice(work, name, header, rows, target="csv"):
    fods = os.path.join(work, name + ".fods")
    write_fods(fods, header, rows)
    subprocess.run(["soffice", "--headless", "--convert-to", target, "--outdir", work, fods], check=True,
                   stdout=subprocess.DEVNULL)
    shutil.copy(os.path.join(work, name + ".csv"), os.path.join(HERE, "corpus", "csv_outline", name + ".csv"))


def main():
    with tempfile.TemporaryDirectory() as work:
        # As UTF-8 (the filter's options: comma, double quote, UTF-8).
        csv_by_libreoffice(work, "outline", ["id", "title", "contents"], [list(r) for r in ROWS],
                           "csv:Text - txt - csv (StarCalc):44,34,76")
        # Columns in another order, one more column, and rows that stop short, in the filter's
        # default character set (Windows-1252).
        csv_by_libreoffice(work, "reordered", ["title", "owner", "id"],
                           [[title, "Ana", number] for number, title, _ in ROWS] + [["Short row"]])

    folder = os.path.join(HERE, "corpus", "tab_outline")
    text = "\n".join(OUTLINE) + "\n"
    with open(os.path.join(folder, "outline.txt"), "w", encoding="utf-8", newline="") as f:
        f.write(text)
    with open(os.path.join(folder, "windows.txt"), "w", encoding="utf-8", newline="") as f:
        f.write(text.replace("\n", "\r\n"))
    with open(os.path.join(folder, "utf16.txt"), "wb") as f:
        f.write(subprocess.run(["iconv", "-f", "UTF-8", "-t", "UTF-16"], input=text.encode("utf-8"),
                               check=True, stdout=subprocess.PIPE).stdout)


if __name__ == "__main__":
    main()
