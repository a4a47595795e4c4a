#!/usr/bin/env python3
"""The phone forms that tsbuild exports, checked by ODK's own form engine and read back by openpyxl.

For every project of a table (the ten answer types, the shipped example, names that need renaming,
items with quotes, ampersands and accents, 255 items of 32 characters, 255-character texts):
- `tsbuild --export-xform` and `--export-xlsform` succeed and give the same bytes twice;
- the XForm loads into @getodk/xforms-engine (tests/exports/odk/check.mjs), and an answer set for
  each question through the engine arrives in the submission under its exported name with the
  expected value;
- the XForm's controls, binds and choices follow the mapping table, one field-list screen per question;
- the .xlsx, read with openpyxl, has survey, choices and settings rows that match the XForm's.
Also: the check refuses hand-broken exports, changing a question's text changes the version and
nothing else of the identity, the report names what changed, and tsbuild's refusals and exit codes.

    phone_forms_check.py --tsbuild PATH --node PATH --check PATH/check.mjs --fixtures DIR --example FILE
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import openpyxl

XF = "{http://www.w3.org/2002/xforms}"
H = "{http://www.w3.org/1999/xhtml}"
JR = "{http://openrosa.org/javarosa}"

# The mapping, as the README states it: type -> (XLSForm type, appearance, constraint, hint,
# XForm control, bind type).
MAPPING = {
    "Text": ("text", "multiline", "string-length(.) <= 255", "", "input", "string"),
    "Numeric": ("integer", "", ". >= 0 and . <= 999999999", "", "input", "int"),
    "Currency": ("decimal", "", ". >= 0", "$", "input", "decimal"),
    "Pulldown List": ("select_one", "minimal", "", "", "select1", "string"),
    "Yes/No": ("select_one", "", "", "", "select1", "string"),
    "Signature": ("image", "signature", "", "", "upload", "binary"),
    "Notes": ("text", "multiline", "", "", "input", "string"),
    "Date/Time": ("dateTime", "", "", "", "input", "dateTime"),
    "Scanned Barcode": ("barcode", "", "", "", "input", "barcode"),
    "Checkboxes": ("select_multiple", "", "", "", "select", "string"),
}
NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_.-]*$")
TEXT_ANSWER = "Zo\u00eb & \"Jo\" <x> \u65e5"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


# --- projects -----------------------------------------------------------------------------------

def cdata_value(text):
    """A value as the designer writes it: CDATA for what windows-1252 holds, references for the rest."""
    out, run = [], []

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


def project_bytes(header, questions):
    """questions: (type, title, text, column, items) tuples."""
    lines = ['<?xml version="1.0" encoding="windows-1252"?>', "<root>", "<Company>Corvantis Data Collect</Company>"]
    for tag in ("FormName", "FormVersion", "Description", "FormPath"):
        lines.append("<%s>%s</%s>" % (tag, cdata_value(header[tag]), tag))
    lines.append("<MaxId>%s</MaxId>" % cdata_value(str(len(questions) + 1)))
    lines.append("<rcMain>")
    for order, (qtype, title, text, column, _items) in enumerate(questions, start=1):
        lines.append("<record>")
        for tag, value in (("Order", str(order)), ("Type", qtype), ("Title", title), ("ColumnName", column),
                           ("Question", text), ("Id", str(order))):
            lines.append("<%s>%s</%s>" % (tag, cdata_value(value), tag))
        lines.append("</record>")
    lines.append("</rcMain>")
    lines.append("<rcChilds>")
    for order, question in enumerate(questions, start=1):
        for item in question[4]:
            lines.append("<record><Id>%s</Id><Item>%s</Item></record>" % (cdata_value(str(order)), cdata_value(item)))
    lines.append("</rcChilds>")
    lines.append("<TitleList>")
    lines.append("</TitleList>")
    lines.append("</root>")
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def read_project(path):
    """(header, questions) of a project file, as project_bytes takes them."""
    root = ElementTree.parse(path).getroot()
    header = {tag: root.findtext(tag) or "" for tag in ("FormName", "FormVersion", "Description", "FormPath")}
    items = {}
    for record in root.find("rcChilds") or []:
        items.setdefault(record.findtext("Id"), []).append(record.findtext("Item") or "")
    questions = []
    records = sorted(root.find("rcMain"), key=lambda r: int(r.findtext("Order")))
    for record in records:
        qtype = record.findtext("Type")
        owned = items.get(record.findtext("Id"), []) if qtype in ("Pulldown List", "Checkboxes") else []
        questions.append((qtype, record.findtext("Title") or "", record.findtext("Question") or "",
                          record.findtext("ColumnName") or "", owned))
    return header, questions


def header(name, version="1.0", description="A form for phones."):
    return {"FormName": name, "FormVersion": version, "Description": description, "FormPath": "C:\\Data"}


LONG_TEXT = ("Q" + "uite a long question text, & \"quoted\", with accents: \u00e9\u00e8\u00ea. " * 5)[:255]
ITEMS_255 = ["Item %03d %s" % (n, ("abcdefghijklmnopqrstuvwxyz" * 2)[: 32 - 9]) for n in range(1, 256)]
assert all(len(item) == 32 for item in ITEMS_255)

# name -> (header, questions, expected exported names (None: the column names), expected choice values
# per question order (only where given))
RENAMING = (
    header("VisitForm", "2.0beta"),
    [
        ("Date/Time", "Visit", "When?", "Visit date", []),
        ("Text", "Again", "Again?", "visit-date", []),
        ("Text", "Same", "Same name?", "Visit_date", []),
        ("Numeric", "Meta", "A column named like the metadata", "meta", []),
        ("Notes", "Digits", "Starts with a digit", "1st visit", []),
        ("Currency", "Accents", "Gr\u00f6\u00dfe", "Gr\u00f6\u00dfe \u20ac", []),
        ("Yes/No", "Xml", "Reserved start", "xmlField", []),
        ("Scanned Barcode", "Nothing", "No letters at all", "\u65e5\u672c", []),
        ("Signature", "Id", "Named like the instance id", "instanceID", []),
    ],
    ["Visit_date", "visit-date", "Visit_date_2", "meta_2", "_1st_visit", "Gro_e", "_xmlField", "q8", "instanceID_2"],
    {},
)
AWKWARD_ITEMS = (
    header("Caf\u00e9Co", "1.0", "Line one, \"two\" & <three> caf\u00e9"),
    [
        ("Pulldown List", "Store", "Which \"store\"?", "Store",
         ["Downtown, east", "\u201cMall\u201d", "A & B", "Caf\u00e9", "Cafe", "<tag>", "\u6771\u4eac", "O'Brien's"]),
        ("Checkboxes", "Extras", "Pick some & more", "Extras", ["a b c", "a_b_c", "Cr\u00e8me br\u00fbl\u00e9e", "x"]),
        ("Text", "T", "It's 'single' and \"double\" & <b>bold</b>", "T", []),
    ],
    None,
    {1: ["Downtown_east", "Mall", "A_B", "Cafe", "Cafe_2", "tag", "item7", "O_Brien_s"],
     2: ["a_b_c", "a_b_c_2", "Creme_brulee", "x"]},
)
LARGE = (
    header("BigLists", "3", "D" * 199),
    [("Pulldown List", "List", LONG_TEXT, "List", ITEMS_255),
     ("Checkboxes", "Boxes", LONG_TEXT, "Boxes", ITEMS_255[:32]),
     ("Text", "T" * 20, LONG_TEXT, "C" * 255, []),
     ("Notes", "Last notes", "Anything else?", "LastNotes", [])],
    None,
    {},
)


# --- running ------------------------------------------------------------------------------------

def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def export(tsbuild, option, target, project):
    return run([tsbuild, option, target, project])


def engine(args, form, answers=None):
    command = [args.node, args.check, form]
    if answers is not None:
        answers_path = form + ".answers.json"
        with open(answers_path, "w", encoding="utf-8") as f:
            json.dump(answers, f)
        command.append(answers_path)
    return run(command)


# --- the XForm as a table -----------------------------------------------------------------------

def xform_table(path):
    """What the XForm says: title, id, version, root name, binds, and the body's rows in order."""
    root = ElementTree.parse(path).getroot()
    head = root.find(H + "head")
    model = head.find(XF + "model")
    instance_root = list(model.find(XF + "instance"))[0]
    binds = {b.get("nodeset"): b for b in model.findall(XF + "bind")}
    rows, choices, questions = [], {}, []
    for element in root.find(H + "body"):
        tag = element.tag[len(XF):]
        ref = element.get("ref")
        if tag == "input" and binds[ref].get("readonly") == "true()":
            rows.append(["note", ref.rsplit("/", 1)[1], element.findtext(XF + "label"), "", "", ""])
            continue
        check(tag == "group" and element.get("appearance") == "field-list", "%s: a screen is a field-list group" % ref)
        controls = list(element)[1:]
        check(len(controls) == 1, "%s: one question per screen" % ref)
        control = controls[0]
        cref = control.get("ref")
        check(cref.startswith(ref + "/"), "%s: the question sits in its screen" % cref)
        bind = binds[cref]
        name = cref.rsplit("/", 1)[1]
        items = [(i.findtext(XF + "value"), i.findtext(XF + "label")) for i in control.findall(XF + "item")]
        questions.append({"ref": cref, "name": name, "control": control.tag[len(XF):], "bind": bind.get("type"),
                          "appearance": control.get("appearance") or "", "constraint": bind.get("constraint") or "",
                          "hint": control.findtext(XF + "hint") or "", "label": control.findtext(XF + "label") or "",
                          "title": element.findtext(XF + "label") or "", "screen": ref.rsplit("/", 1)[1],
                          "mediatype": control.get("mediatype"), "items": items})
    uid = binds.get("/%s/meta/instanceID" % instance_root.tag[len(XF):])
    check(uid is not None and uid.get(JR + "preload") == "uid", "%s: meta/instanceID preloaded with a uid" % path)
    return {"title": head.findtext(H + "title"), "id": instance_root.get("id"),
            "version": instance_root.get("version"), "rows": rows, "questions": questions}


def sheet_rows(workbook, name):
    sheet = workbook[name]
    rows = [[("" if c is None else str(c)) for c in row] for row in sheet.iter_rows(values_only=True)]
    return rows[0], rows[1:]


# --- the checks ---------------------------------------------------------------------------------

def answer_for(qtype, question):
    values = [v for v, _ in question["items"]] or [""]
    return {
        "Text": (TEXT_ANSWER, TEXT_ANSWER),
        "Notes": ("line one\nline two", "line one\nline two"),
        "Numeric": ("42", "42"),
        "Currency": ("12.5", "12.5"),
        "Date/Time": ("2024-03-05T14:30:00.000+01:00", "2024-03-05T14:30:00.000+01:00"),
        "Scanned Barcode": ("0123456789", "0123456789"),
        "Yes/No": (["no"], "no"),
        "Pulldown List": ([values[-1]], values[-1]),
        "Checkboxes": ([values[0], values[-1]], values[0] + " " + values[-1]),
        "Signature": ({"file": "signature.png"}, "signature.png"),
    }[qtype]


def check_xform(name, form, proj_header, questions, names, choice_values):
    check(form["title"] == proj_header["FormName"].strip(), "%s: the title is the form name" % name)
    check(NAME.match(form["id"] or ""), "%s: form id %r is a valid name" % (name, form["id"]))
    check(form["version"].startswith(proj_header["FormVersion"].strip()), "%s: version starts with the project's" % name)
    check(len(form["questions"]) == len(questions), "%s: one screen per question" % name)
    exported = [q["name"] for q in form["questions"]]
    expected = names if names is not None else [q[3] for q in questions]
    check(exported == expected, "%s: names %r, expected %r" % (name, exported, expected))
    all_names = exported + [q["screen"] for q in form["questions"]] + [r[1] for r in form["rows"]]
    check(len({n.lower() for n in all_names}) == len(all_names), "%s: every name unique" % name)
    for order, ((qtype, title, text, _column, items), q) in enumerate(zip(questions, form["questions"]), start=1):
        xls, appearance, constraint, hint, control, bind = MAPPING[qtype]
        where = "%s question %d (%s)" % (name, order, qtype)
        check(NAME.match(q["name"]), "%s: %r is a valid name" % (where, q["name"]))
        check((q["control"], q["bind"], q["appearance"], q["constraint"], q["hint"]) ==
              (control, bind, appearance, constraint, hint),
              "%s: control %r" % (where, (q["control"], q["bind"], q["appearance"], q["constraint"], q["hint"])))
        check(q["title"] == title and q["label"] == (text or title).replace("\r\n", "\n"),
              "%s: the screen is labelled with the title, the question with its text" % where)
        if qtype == "Signature":
            check(q["mediatype"] == "image/*", "%s: an image upload" % where)
        if qtype == "Yes/No":
            check(q["items"] == [("yes", "Yes"), ("no", "No")], "%s: choices Yes/No" % where)
        if qtype in ("Pulldown List", "Checkboxes"):
            labels = [label for _, label in q["items"]]
            values = [value for value, _ in q["items"]]
            check(labels == items, "%s: the items are the choices' labels" % where)
            check(all(NAME.match(v) for v in values), "%s: every value is a valid name" % where)
            check(len({v.lower() for v in values}) == len(values), "%s: values unique" % where)
            if order in choice_values:
                check(values == choice_values[order], "%s: values %r" % (where, values))
    if proj_header["Description"].strip():
        check(form["rows"][:1] and form["rows"][0][2] == proj_header["Description"].replace("\r\n", "\n"),
              "%s: the description is a note at the start" % name)


def check_xlsx(name, path, form):
    workbook = openpyxl.load_workbook(path, read_only=True)
    check(workbook.sheetnames == ["survey", "choices", "settings"], "%s: sheets %r" % (name, workbook.sheetnames))
    head, survey = sheet_rows(workbook, "survey")
    check(head == ["type", "name", "label", "hint", "appearance", "constraint"], "%s: survey columns %r" % (name, head))
    survey = [(row + [""] * 6)[:6] for row in survey]
    expected = list(form["rows"])
    lists = {}
    for q in form["questions"]:
        expected.append(["begin_group", q["screen"], q["title"], "", "field-list", ""])
        xls = {("input", "string"): "text", ("input", "int"): "integer", ("input", "decimal"): "decimal",
               ("input", "dateTime"): "dateTime", ("input", "barcode"): "barcode", ("upload", "binary"): "image",
               ("select1", "string"): "select_one", ("select", "string"): "select_multiple"}[(q["control"], q["bind"])]
        row = survey[len(expected)] if len(expected) < len(survey) else [""] * 6
        if xls.startswith("select"):
            list_name = row[0].split(" ", 1)[1] if " " in row[0] else ""
            xls += " " + list_name
            lists.setdefault(list_name, q["items"])
            check(lists[list_name] == q["items"], "%s: list %s holds the question's choices" % (name, list_name))
        expected.append([xls, q["name"], q["label"], q["hint"], q["appearance"], q["constraint"]])
        expected.append(["end_group", "", "", "", "", ""])
    check(survey == expected, "%s: survey rows differ from the XForm:\n%r\n%r" % (name, survey[:8], expected[:8]))

    head, choices = sheet_rows(workbook, "choices")
    check(head == ["list_name", "name", "label"], "%s: choices columns %r" % (name, head))
    expected_choices = [[list_name, v, label] for list_name, items in lists.items() for v, label in items]
    check([(r + [""] * 3)[:3] for r in choices] == expected_choices, "%s: choices rows differ from the XForm" % name)

    head, settings = sheet_rows(workbook, "settings")
    check(head == ["form_title", "form_id", "version"], "%s: settings columns %r" % (name, head))
    check(settings == [[form["title"], form["id"], form["version"]]],
          "%s: settings %r against %r" % (name, settings, [form["title"], form["id"], form["version"]]))


def check_project(args, work, name, proj_header, questions, names=None, choice_values=None, path=None):
    if path is None:
        path = os.path.join(work, name + ".tsp")
        with open(path, "wb") as f:
            f.write(project_bytes(proj_header, questions))
    xform = os.path.join(work, name + ".xml")
    xlsx = os.path.join(work, name + ".xlsx")
    for option, target in (("--export-xform", xform), ("--export-xlsform", xlsx)):
        result = export(args.tsbuild, option, target, path)
        if not check(result.returncode == 0, "%s %s: exit %d: %s" % (name, option, result.returncode, result.stderr)):
            return None
        again = export(args.tsbuild, option, target + ".again", path)
        with open(target, "rb") as a, open(target + ".again", "rb") as b:
            check(again.returncode == 0 and a.read() == b.read(), "%s %s: two exports give the same bytes" % (name, option))

    form = xform_table(xform)
    check_xform(name, form, proj_header, questions, names, choice_values or {})
    check_xlsx(name, xlsx, form)

    # One run of the engine loads the form, creates the instance and fills it.
    answers, expected = {}, {}
    for (qtype, *_), q in zip(questions, form["questions"]):
        answers[q["ref"]], expected[q["name"]] = answer_for(qtype, q)
    filled = engine(args, xform, answers)
    if not check(filled.returncode == 0, "%s: the engine refuses the form or the answers: %s" % (name, filled.stderr)):
        return form
    out = json.loads(filled.stdout)
    check(out["formId"] == form["id"] and out["version"] == form["version"], "%s: the engine's identity" % name)
    submission = ElementTree.fromstring(out["submission"])
    check(submission.get("id") == form["id"] and submission.get("version") == form["version"],
          "%s: the submission carries id and version" % name)
    for q in form["questions"]:
        found = submission.find("%s/%s" % (q["screen"], q["name"]))
        value = found.text if found is not None else None
        check(value == expected[q["name"]], "%s: %s arrived as %r, expected %r" % (name, q["name"], value, expected[q["name"]]))
    instance_id = submission.findtext("meta/instanceID") or ""
    check(instance_id.startswith("uuid:"), "%s: the instance id is a uid (%r)" % (name, instance_id))
    return form


def check_broken(args, work, form_path):
    with open(form_path, encoding="utf-8") as f:
        text = f.read()
    broken = {
        "no form id": re.sub(r' id="[^"]*"', "", text, count=1),
        "a body reference to a missing node": text.replace('ref="/data/Age_screen/Age"', 'ref="/data/Age_screen/Missing"', 1),
    }
    for what, content in broken.items():
        check(content != text, "the broken export (%s) differs from the good one" % what)
        path = os.path.join(work, "broken.xml")
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
        result = engine(args, path)
        check(result.returncode != 0, "a form with %s is refused by the check" % what)


def check_identity(args, work):
    base_header, base_questions = read_project(os.path.join(args.fixtures, "all-ten-types", "project.tsp"))
    versions = {}
    for variant, questions in (("same", base_questions), ("changed", [
            (base_questions[0][0], base_questions[0][1], base_questions[0][2] + " (new)", *base_questions[0][3:])]
            + base_questions[1:])):
        path = os.path.join(work, "identity-%s.tsp" % variant)
        with open(path, "wb") as f:
            f.write(project_bytes(base_header, questions))
        target = os.path.join(work, "identity-%s.xml" % variant)
        check(export(args.tsbuild, "--export-xform", target, path).returncode == 0, "identity %s exported" % variant)
        versions[variant] = xform_table(target)
    first = xform_table(os.path.join(work, "all-ten-types.xml"))
    same, changed = versions["same"], versions["changed"]
    check((same["id"], same["version"], same["title"]) == (first["id"], first["version"], first["title"]),
          "an unchanged project keeps its identity")
    check(changed["id"] == same["id"] and changed["title"] == same["title"], "a changed text keeps the form id")
    check(changed["version"] != same["version"], "a changed text changes the version")
    check(changed["version"].split("-")[0] == same["version"].split("-")[0] == base_header["FormVersion"],
          "the version starts with the project's own")


def check_report_and_refusals(args, work):
    path = os.path.join(work, "renaming.tsp")
    result = export(args.tsbuild, "--export-xform", os.path.join(work, "report.xml"), path)
    lines = result.stderr.splitlines()
    for line in ('Column "Visit date" \u2192 Visit_date', 'Column "1st visit" \u2192 _1st_visit',
                 "Date/Time answers are recorded as ISO 8601 with the offset from UTC, such as "
                 "2024-03-05T14:30:00.000+01:00."):
        check(line in lines, "the report has %r: %r" % (line, lines))
    check(not any("visit-date" in l for l in lines), "a column kept as it was is not reported")
    result = export(args.tsbuild, "--export-xform", os.path.join(work, "report.xml"), os.path.join(work, "awkward.tsp"))
    lines = result.stderr.splitlines()
    for line in ('Question 1, choice "Downtown, east" \u2192 Downtown_east', 'Question 2, choice "a b c" \u2192 a_b_c',
                 "Checkboxes answers are recorded as the chosen choices' values separated by spaces."):
        check(line in lines, "the report has %r: %r" % (line, lines))

    # The review's errors refuse the export with Create's exit code and messages.
    bad = os.path.join(work, "unnamed.tsp")
    with open(bad, "wb") as f:
        f.write(project_bytes(header(""), [("Pulldown List", "Empty", "No items", "Empty", [])]))
    create = run([args.tsbuild, "--no-warnings", "--script-only", "--output-dir", os.path.join(work, "out"), bad])
    for option, suffix in (("--export-xform", ".xml"), ("--export-xlsform", ".xlsx")):
        target = os.path.join(work, "unnamed" + suffix)
        refused = export(args.tsbuild, option, target, bad)
        check(refused.returncode == 3 and create.returncode == 3, "%s: review errors give exit 3" % option)
        check(refused.stderr == create.stderr and refused.stderr.strip(), "%s: the review's messages as Create's: %r / %r"
              % (option, refused.stderr, create.stderr))
        check(not os.path.exists(target), "%s: nothing written after review errors" % option)

    before = open(path, "rb").read()
    for option in ("--export-xform", "--export-xlsform"):
        for target, reason in ((path, "the project being exported"), (work, "a folder")):
            refused = export(args.tsbuild, option, target, path)
            check(refused.returncode == 4 and target in refused.stderr and reason in refused.stderr,
                  "%s over %s: exit 4 naming it: %d %r" % (option, reason, refused.returncode, refused.stderr))
        missing = os.path.join(work, "no such folder", "form.xml")
        refused = export(args.tsbuild, option, missing, path)
        check(refused.returncode == 4 and "Cannot write" in refused.stderr and "no such folder" in refused.stderr,
              "%s into a missing folder: exit 4 naming the file: %r" % (option, refused.stderr))
    check(open(path, "rb").read() == before, "the project is untouched")

    unknown = os.path.join(work, "unknown.tsp")
    with open(unknown, "wb") as f:
        f.write(project_bytes(header("Unknown"), [("text", "Lower", "Lower-case type", "Lower", [])]))
    refused = export(args.tsbuild, "--export-xform", os.path.join(work, "unknown.xml"), unknown)
    check(refused.returncode == 4 and '"text"' in refused.stderr, "an unknown type is refused: %r" % refused.stderr)

    both = run([args.tsbuild, "--export-xform", "a.xml", "--export-xlsform", "b.xlsx", path])
    check(both.returncode == 1, "both phone options at once are wrong usage")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--tsbuild", "--node", "--check", "--fixtures", "--example"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        ten_header, ten_questions = read_project(os.path.join(args.fixtures, "all-ten-types", "project.tsp"))
        check(sorted({q[0] for q in ten_questions}) == sorted(MAPPING), "the ten-type project has the ten types")
        check_project(args, work, "all-ten-types", ten_header, ten_questions,
                      path=os.path.join(args.fixtures, "all-ten-types", "project.tsp"))
        example_header, example_questions = read_project(args.example)
        check_project(args, work, "example", example_header, example_questions, path=args.example)
        check_project(args, work, "renaming", RENAMING[0], RENAMING[1], RENAMING[2], RENAMING[3])
        check_project(args, work, "awkward", AWKWARD_ITEMS[0], AWKWARD_ITEMS[1], AWKWARD_ITEMS[2], AWKWARD_ITEMS[3])
        check_project(args, work, "large", LARGE[0], LARGE[1], LARGE[2], LARGE[3])
        check_broken(args, work, os.path.join(work, "all-ten-types.xml"))
        check_identity(args, work)
        check_report_and_refusals(args, work)

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("phone forms: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
