#!/usr/bin/env python3
"""The question list that tsbuild exports, read back by Python's own csv and html.parser modules.

Writes a project file full of awkward texts (commas, quotes, line breaks, no-break spaces, letters of
other scripts, markup characters), exports it with `tsbuild --export-csv` and `--export-html`, and
checks that both readers give back exactly the project's fields. Also checks tsbuild's exit codes
for the two options.

    question_list_readback.py --tsbuild PATH
"""

import argparse
import csv
import html.parser
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

NBSP = "\u00a0"

HEADER = {
    "FormName": "Caf\u00e9, \"Pr\u00e8s\" & <Co>",
    "FormVersion": "1.0" + NBSP + "\u03b2",
    "Description": "First line, with a comma\r\nSecond \"line\"\nThird: \u041f\u0440\u0438\u0432\u0435\u0442 \u65e5\u672c",
    "FormPath": "C:\\Data\\<Caf\u00e9>",
}

# (type, title, question, column name, items)
QUESTIONS = [
    ("Pulldown List", "Store, branch", "Which \"store\" did you visit?", "Store",
     ["Downtown, east", "\"Mall\"", "Gr\u00fcnwald" + NBSP + "Platz", "\u6771\u4eac", "a | b"]),
    ("Text", "Name", "Your name,\r\nplease\nand nickname", "Name;First", []),
    ("Checkboxes", "\u0394\u03b5\u03af\u03b3\u03bc\u03b1", "\u00bfQu\u00e9 prefiere?\r\n<b>bold</b> & more",
     "Extras\u0416", ["<i>", "&amp;", "x ]]> y", "\U0001f600 smile"]),
    ("Notes", "=1+1", "@SUM(A1)\n-2 +3", "Formula", []),
    ("Pulldown List", "+Sign", "-1", "@Col", ["=cmd|' /C calc'!A0", "+1", "plain", "-2"]),
    ("Yes/No", "Quote\"d", "It's 'single' and \"double\"\n", "Q\"uote", []),
]

# A Text question whose Id owns stray item records in the file: it still shows no items.
STRAY_ITEMS_OWNER = 2


def cdata_value(text):
    """A value as the designer writes it: CDATA for what windows-1252 holds, references for the rest."""
    out = []
    run = []

    def flush():
        if run:
            out.append("<![CDATA[" + "".join(run).replace("]]>", "]]]]><![CDATA[>") + "]]>")
            run.clear()

    for ch in text:
        try:
            encodable = ch != "\r" and len(ch.encode("cp1252")) == 1
        except UnicodeEncodeError:
            encodable = False
        if encodable:
            run.append(ch)
        else:
            flush()
            out.append("&#%d;" % ord(ch))
    flush()
    return "".join(out)


def project_bytes():
    lines = ['<?xml version="1.0" encoding="windows-1252"?>', "<root>", "<Company>Corvantis Data Collect</Company>"]
    for tag in ("FormName", "FormVersion", "Description", "FormPath"):
        lines.append("<%s>%s</%s>" % (tag, cdata_value(HEADER[tag]), tag))
    lines.append("<MaxId>%s</MaxId>" % cdata_value(str(len(QUESTIONS) + 1)))
    lines.append("<rcMain>")
    for order, (qtype, title, question, column, _items) in enumerate(QUESTIONS, start=1):
        lines.append("<record>")
        for tag, value in (("Order", str(order)), ("Type", qtype), ("Title", title), ("ColumnName", column),
                           ("Question", question), ("Id", str(order))):
            lines.append("<%s>%s</%s>" % (tag, cdata_value(value), tag))
        lines.append("</record>")
    lines.append("</rcMain>")
    lines.append("<rcChilds>")
    owned = [(order, item) for order, q in enumerate(QUESTIONS, start=1) for item in q[4]]
    owned.insert(2, (STRAY_ITEMS_OWNER, "stray"))
    for owner, item in owned:
        lines.append("<record><Id>%s</Id><Item>%s</Item></record>" % (cdata_value(str(owner)), cdata_value(item)))
    lines.append("</rcChilds>")
    lines.append("<TitleList>")
    lines.append("</TitleList>")
    lines.append("</root>")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


# A cell that a spreadsheet would run as a formula is written with a leading apostrophe.
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


def expected_rows():
    rows = [["Order", "Title", "Question", "Type", "ColumnName", "Items"]]
    for order, (qtype, title, question, column, items) in enumerate(QUESTIONS, start=1):
        rows.append([str(order), title, question, qtype, column, items])
    return rows


def cell_text(cell):
    """What a spreadsheet shows of a cell: the apostrophe before a formula sign is hidden."""
    if cell.startswith("'") and cell[1:2] in FORMULA_STARTS and cell[1:2]:
        return cell[1:]
    return cell


def read_row(cells):
    """The fields of a CSV record, the items cell split into its lines."""
    texts = [cell_text(cell) for cell in cells]
    if texts[0] == "Order":
        return texts
    return texts[:5] + [texts[5].split("\n") if texts[5] else []]


def page_text(text):
    """What any reader of an HTML page makes of a text's line breaks."""
    return text.replace("\r\n", "\n").replace("\r", "\n")


class ClassTexts(html.parser.HTMLParser):
    """Collects the text of every element that has a class, in document order."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.found = []
        self.tags = set()

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == "meta":
            return
        self.stack.append([tag, dict(attrs).get("class"), ""])

    def handle_startendtag(self, tag, attrs):
        self.tags.add(tag)

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1][0] != tag:
            raise AssertionError("end tag </%s> does not close %r" % (tag, self.stack[-1:]))
        _tag, cls, text = self.stack.pop()
        if cls:
            self.found.append((cls, text))

    def handle_data(self, data):
        for entry in self.stack:
            entry[2] += data


def run(tsbuild, *arguments):
    return subprocess.run([tsbuild, *arguments], capture_output=True, timeout=120)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def check_csv(path):
    with open(path, "rb") as raw:
        data = raw.read()
    check(data.startswith(b"\xef\xbb\xbf"), "the CSV starts with a UTF-8 byte-order mark")
    check(data.endswith(b"\r\n"), "the CSV ends with CR LF")
    with open(path, encoding="utf-8-sig", newline="") as stream:
        records = list(csv.reader(stream, strict=True))
    for cells in records:
        for cell in cells:
            check(not cell.startswith(FORMULA_STARTS), "a cell a spreadsheet would run: %r" % cell)
    rows = [read_row(cells) for cells in records]
    expected = expected_rows()
    check(len(rows) == len(expected), "%d CSV rows, expected %d" % (len(rows), len(expected)))
    for got, want in zip(rows, expected):
        check(got == want, "CSV row %r, expected %r" % (got, want))


def check_html(path):
    with open(path, "rb") as raw:
        data = raw.read()
    ElementTree.fromstring(data.split(b">", 1)[1])  # well-formed XML after the doctype
    parser = ClassTexts()
    parser.feed(data.decode("utf-8"))
    parser.close()
    check(not parser.stack, "unclosed elements: %r" % parser.stack)
    allowed = {"html", "head", "meta", "title", "style", "body", "h1", "dl", "dt", "dd", "section", "h2", "span",
               "p", "ol", "li"}
    check(parser.tags <= allowed, "markup that no page element explains: %r" % (parser.tags - allowed))

    leaves = [(cls, text) for cls, text in parser.found if cls not in ("project", "details", "items", "question")]
    want = [("form-name", HEADER["FormName"]), ("version", HEADER["FormVersion"]),
            ("description", page_text(HEADER["Description"])), ("data-folder", HEADER["FormPath"])]
    for order, (qtype, title, question, column, items) in enumerate(QUESTIONS, start=1):
        want += [("order", str(order)), ("title", title), ("text", page_text(question)), ("type", qtype),
                 ("column-name", column)]
        want += [("item", item) for item in items]
    check(len(leaves) == len(want), "%d texts on the page, expected %d" % (len(leaves), len(want)))
    for got, expected in zip(leaves, want):
        check(got == expected, "page text %r, expected %r" % (got, expected))


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--tsbuild", required=True)
    tsbuild = arguments.parse_args().tsbuild

    with tempfile.TemporaryDirectory() as work:
        project = os.path.join(work, "awkward.tsp")
        with open(project, "wb") as out:
            out.write(project_bytes())

        csv_path = os.path.join(work, "list.csv")
        result = run(tsbuild, "--export-csv", csv_path, project)
        check(result.returncode == 0, "--export-csv exit %d: %r" % (result.returncode, result.stderr))
        check_csv(csv_path)

        html_path = os.path.join(work, "list.html")
        result = run(tsbuild, "--export-html", html_path, project)
        check(result.returncode == 0, "--export-html exit %d: %r" % (result.returncode, result.stderr))
        check_html(html_path)

        broken = os.path.join(work, "broken.tsp")
        with open(broken, "wb") as out:
            out.write(project_bytes().replace(b"<TitleList>\r\n</TitleList>\r\n", b""))
        refused = os.path.join(work, "refused.csv")
        result = run(tsbuild, "--export-csv", refused, broken)
        check(result.returncode == 2, "a broken project exits 2, not %d" % result.returncode)
        check(b"This file is not a valid TSP file." in result.stderr, "the reader's message: %r" % result.stderr)
        check(not os.path.exists(refused), "nothing is written for a broken project")

        result = run(tsbuild, "--export-html", os.path.join(work, "missing", "list.html"), project)
        check(result.returncode == 4, "an unwritable file exits 4, not %d" % result.returncode)

        result = run(tsbuild, "--export-csv", csv_path, "--export-html", html_path, project)
        check(result.returncode == 1, "both options at once exit 1, not %d" % result.returncode)

    print("question list read back: CSV and HTML equal the project's fields")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)
