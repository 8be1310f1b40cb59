#!/usr/bin/env python3
"""Fails on the hand-written forms of the concerns the code base writes one way (docs/conventions.md).

Reports, one line each as FILE:LINE: REASON:
  - std::make_unique of a class derived from TObject: MakeObject runs AfterConstruction, make_unique
    does not;
  - a hand-rolled destroying flag (a bool member FDestroying or FIsDestroying): objects have
    Destroying() and IsDestroying();
  - a catch (...) that only puts values back (assignments, ++/--, setters) and rethrows, when the
    same statements follow the try; or a local struct holding a reference whose destructor only
    assigns: TScopedValue restores a value on scope exit;
  - a clip region kept in a local and put back by hand (SetClipRegion(saved, rgoReplace)), or a
    destructor that puts one back: TmzClipScope keeps it;
  - a font kept in a local TFont (saved.Assign(X)) and assigned back by hand (X.Assign(saved)), or a
    destructor that assigns a kept font back: TScopedValue<TFont> keeps it;
  - a BeginUpdate() statement whose EndUpdate() is written by hand in the same function, outside
    the tests (a test of a lock drives it step by step): the lock is held through UpdateLocked;
  - a std::unique_ptr or std::optional of TDestructionGuard kept as a member (it watches a raw
    pointer beside it): TWeakRef is that pointer;
  - a class identity written by hand (std::type_index, a std::type_info pointer member): class
    references are TmzClassRef, lookups by class key on TmzClassKey;
  - a drag object class given as a closure (SetDragAndDropObjectClass([...] ...)): a drag object
    class is a TmzDragAndDropObjectClass.
The files that implement these idioms are exempt. Comments and string literals are not read.
Exit status 0 when clean, 1 on a finding.

Usage: check_idioms.py [--root DIR]   (default: the repository)
"""
import argparse
import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".cxx")

# Where each idiom is implemented: the one place its raw form is allowed.
EXEMPT = {
    "make_unique": {"platform/base/Object.h"},
    "update": {"platform/base/UpdateLock.h"},
    "destroying": {"platform/base/Object.h"},
    "clip": {"core/mzClipScope.h", "core/mzCanvas.cpp"},
    "guard": {"platform/base/WeakRef.h"},
    "class_identity": {"platform/base/Object.cpp", "core/mzClassRef.h"},
}

CLASS_RE = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*:\s*([^{;()]+)\{")
BASE_NAME_RE = re.compile(r"(?:public|protected|private|virtual|\s)*\s*((?:\w+::)*\w+)")
MAKE_UNIQUE_RE = re.compile(r"\bstd::make_unique<\s*(\w+)\s*>")
DESTROYING_FLAG_RE = re.compile(r"^\s*bool\s+F(?:Is)?Destroying\b")
GUARD_MEMBER_RE = re.compile(r"^\s*std::(?:unique_ptr|optional)<\s*(?:const\s+)?TDestructionGuard\s*>\s+F\w+\s*[;{=]")
DRAG_CLOSURE_RE = re.compile(r"\bSetDragAndDropObjectClass\(\s*\[")
TYPE_INDEX_RE = re.compile(r"\bstd::type_index\b")
TYPE_INFO_MEMBER_RE = re.compile(r"^\s*const\s+std::type_info\s*\*\s*\w+\s*;")
CATCH_RE = re.compile(r"catch\s*\(\s*\.\.\.\s*\)\s*\{")
# A statement that only puts a value back: an assignment of a plain name or member, or ++/--.
LVALUE = r"(?:\w+(?:\.|->))*\w+(?:\[[^\]]*\])?"
RESTORE_RE = re.compile(
    rf"^(?:{LVALUE}\s*=\s*[^=;][^;]*|(?:\+\+|--){LVALUE}|{LVALUE}(?:\+\+|--)|(?:{LVALUE}(?:\.|->))?Set[A-Z]\w*\([^;]*\))$")
CLIP_RESTORER_RE = re.compile(r"~(\w+)\s*\(\s*\)\s*\{[^{}]*SetClipRegion\([^;]*rgoReplace")
LOCAL_DTOR_RE = re.compile(r"~(\w+)\s*\(\s*\)\s*\{([^{}]*)\}")
REFERENCE_MEMBER_RE = re.compile(r"[\w>]\s*&\s*\w+\s*;")
SAVED_FONT_RE = re.compile(r"^\s*TFont\s+(\w+)\s*;", re.M)
FONT_RESTORER_RE = re.compile(r"~(\w+)\s*\(\s*\)\s*\{[^{}]*\bFont\(\)\.Assign\(\s*F\w+\s*\)")
SAVED_CLIP_RE = re.compile(r"\b(\w+)\s*=\s*(?:\w+(?:\.|->))*GetClipRegion\(")
BEGIN_UPDATE_RE = re.compile(rf"^(\s*)((?:{LVALUE}(?:\.|->))?)BeginUpdate\(\);\s*$")

REASONS = {
    "make_unique": "std::make_unique of TObject descendant {0}: use MakeObject, which runs AfterConstruction",
    "destroying": "hand-rolled destroying flag: call Destroying() and ask IsDestroying()",
    "catch_restore": "try/catch that only puts values back: hold them with TScopedValue",
    "reset_struct": "local struct ~{0} that only puts values back: hold them with TScopedValue",
    "update": "hand-written BeginUpdate/EndUpdate pair: hold the lock with UpdateLocked",
    "clip": "clip region {0} put back by hand: keep it with TmzClipScope",
    "clip_restorer": "~{0} puts a clip region back: that is TmzClipScope",
    "font": "font {0} put back by hand: keep it with TScopedValue<TFont>",
    "font_restorer": "~{0} puts a font back: that is TScopedValue<TFont>",
    "guard": "a destruction guard kept beside a raw pointer: keep a TWeakRef",
    "class_identity": "class identity by hand: use a TmzClassRef, or TmzClassKey for lookups by class",
    "drag_closure": "drag object made by a closure: name a TmzDragAndDropObjectClass, or make it in a CreateDragAndDropObject override",
}


def walk(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def strip_comments(text):
    """The text with comments and string literals blanked, line breaks kept, so positions stay."""
    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', blank, text, flags=re.S)


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def closing_brace(text, open_pos):
    """Index just past the brace that closes the one at open_pos."""
    depth = 0
    for i in range(open_pos, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def object_classes(sources):
    """Names of the classes derived, directly or not, from TObject."""
    bases = {}
    for text in sources.values():
        for match in CLASS_RE.finditer(text):
            names = []
            for part in re.sub(r"<[^<>]*(?:<[^<>]*>[^<>]*)*>", "", match.group(2)).split(","):
                base = BASE_NAME_RE.match(part)
                if base:
                    names.append(base.group(1).split("::")[-1])
            bases.setdefault(match.group(1), set()).update(names)
    derived = {"TObject"}
    changed = True
    while changed:
        changed = False
        for name, parents in bases.items():
            if name not in derived and parents & derived:
                derived.add(name)
                changed = True
    return derived


def statements_of(body):
    return [re.sub(r"\s+", " ", s.strip()) for s in body.split(";") if s.strip()]


def only_restores(body):
    statements = statements_of(body)
    return bool(statements) and all(RESTORE_RE.match(s) for s in statements)


def followed_by(text, pos, statements):
    """Whether the statements written after pos begin with exactly these."""
    after = statements_of(text[pos:pos + 400])
    return after[: len(statements)] == statements


def check_file(path, text, objects):
    findings = []

    def report(pos, kind, *args):
        findings.append((path, line_of(text, pos), REASONS[kind].format(*args)))

    if path not in EXEMPT["make_unique"]:
        for match in MAKE_UNIQUE_RE.finditer(text):
            if match.group(1) in objects:
                report(match.start(), "make_unique", match.group(1))

    lines = text.split("\n")
    offsets = [0]
    for line in lines:
        offsets.append(offsets[-1] + len(line) + 1)
    for number, line in enumerate(lines):
        if path not in EXEMPT["destroying"] and DESTROYING_FLAG_RE.match(line):
            report(offsets[number], "destroying")
        if path not in EXEMPT["guard"] and GUARD_MEMBER_RE.match(line):
            report(offsets[number], "guard")
        if path not in EXEMPT["class_identity"] and (TYPE_INDEX_RE.search(line) or TYPE_INFO_MEMBER_RE.match(line)):
            report(offsets[number], "class_identity")

    for match in DRAG_CLOSURE_RE.finditer(text):
        report(match.start(), "drag_closure")

    for match in CATCH_RE.finditer(text):
        end = closing_brace(text, match.end() - 1)
        body = text[match.end():end - 1].strip()
        restores = body[: -len("throw;")]
        if body.endswith("throw;") and only_restores(restores) and followed_by(text, end, statements_of(restores)):
            report(match.start(), "catch_restore")

    for match in LOCAL_DTOR_RE.finditer(text):
        # Only a struct declared inside a function body: its destructor is defined in place and the
        # struct is followed by a variable ("} reset{...};").
        tail = text[match.end():match.end() + 200]
        head = text.rfind("struct " + match.group(1), 0, match.start())
        holds_reference = head >= 0 and REFERENCE_MEMBER_RE.search(text, head, match.start())
        if re.match(r"\s*\}\s*\w+\s*[{(]", tail) and holds_reference and only_restores(match.group(2)):
            report(match.start(), "reset_struct", match.group(1))

    if path not in EXEMPT["clip"]:
        for match in CLIP_RESTORER_RE.finditer(text):
            report(match.start(), "clip_restorer", match.group(1))
        for match in SAVED_CLIP_RE.finditer(text):
            name = re.escape(match.group(1))
            put_back = re.compile(r"SetClipRegion\(\s*(?:std::move\(\s*" + name + r"\s*\)|\*\s*" + name + r")\s*,\s*rgoReplace")
            function_end = text.find("\n}", match.end())
            if put_back.search(text, match.end(), function_end if function_end >= 0 else len(text)):
                report(match.start(), "clip", match.group(1))

    for match in FONT_RESTORER_RE.finditer(text):
        report(match.start(), "font_restorer", match.group(1))
    for match in SAVED_FONT_RE.finditer(text):
        # Kept from one font (saved.Assign(X)) and given back to the same one (X.Assign(saved)).
        function_end = text.find("\n}", match.end())
        body = text[match.end():function_end if function_end >= 0 else len(text)]
        name = re.escape(match.group(1))
        kept = re.search(r"\b" + name + r"\.Assign\(([^;]+)\);", body)
        back = kept and re.compile(re.escape(kept.group(1).strip()) + r"\.Assign\(\s*" + name + r"\s*\)").search(
            body, kept.end())
        # A copy that is changed and then given (a dialog's result) is no restore: the kept font is
        # not touched between.
        if back and not re.search(r"\b" + name + r"\b", body[kept.end():back.start()]):
            report(match.start(), "font", match.group(1))

    if path not in EXEMPT["update"] and not path.startswith("tests/"):
        for number, line in enumerate(lines):
            begin = BEGIN_UPDATE_RE.match(line)
            if not begin:
                continue
            indent, target = begin.groups()
            end_re = re.compile(r"^\s*" + re.escape(target) + r"EndUpdate\(\);\s*$")
            for later in lines[number + 1:]:
                if later.startswith("}"):  # the end of the function
                    break
                if end_re.match(later):
                    report(offsets[number], "update")
                    break
    return findings


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    args = parser.parse_args()

    sources = {}
    for path in walk(args.root):
        with open(os.path.join(args.root, path), encoding="utf-8", errors="replace") as f:
            sources[path] = strip_comments(f.read())
    objects = object_classes(sources)
    findings = []
    for path, text in sources.items():
        findings.extend(check_file(path, text, objects))
    for path, line, reason in sorted(findings):
        print(f"{path}:{line}: {reason}", file=sys.stderr)
    if findings:
        print(f"check_idioms: {len(findings)} finding(s); the idioms are in docs/conventions.md", file=sys.stderr)
        return 1
    print(f"check_idioms: {len(sources)} files: no hand-written idiom")
    return 0


if __name__ == "__main__":
    sys.exit(main())
