#!/usr/bin/env python3
"""Self-test of check_idioms.py: it runs on tiny trees written here, each with one planted
hand-written idiom, and must fail naming it at its line; the clean tree, which writes every idiom
the one way and holds the look-alikes that are allowed, must pass."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_idioms.py")

CLEAN = {
    "platform/base/Object.h": (
        "#pragma once\n"
        "class TObject {\n"
        " public:\n"
        "  bool IsDestroying() const { return FDestroying; }\n"
        " private:\n"
        "  bool FDestroying = false;\n"  # the one destroying state
        "};\n"
        "class TPersistent : public TObject {};\n"
    ),
    "base/Values.cpp": (
        '#include "platform/base/Object.h"\n'
        "struct TPoint { int X; };\n"
        "class TStyle : public TPersistent {};\n"
        "void Make() {\n"
        "  auto point = std::make_unique<TPoint>();\n"  # not an object: make_unique is right
        "  auto style = MakeObject<TStyle>();\n"
        "  // std::make_unique<TStyle>() in a comment is not code\n"
        "}\n"
        "void Busy(bool& AFlag) {\n"
        "  const TScopedValue<bool> busy(AFlag, true);\n"
        "  Work();\n"
        "}\n"
        "void Recalculate() {\n"
        "  FRunning = true;\n"
        "  try {\n"
        "    Work();\n"
        "  } catch (...) {\n"  # a failure path that resets more than the success path restores
        "    FRunning = false;\n"
        "    FChanges = {};\n"
        "    throw;\n"
        "  }\n"
        "  FRunning = false;\n"
        "}\n"
        "void Locked(TList& AList) {\n"
        "  UpdateLocked(AList, [&] { AList.Clear(); });\n"
        "}\n"
        "void Paint(TmzCanvas& ACanvas) {\n"
        "  TFont copy;\n"  # a copy changed and then given: no restore
        "  copy.Assign(ACanvas.Font());\n"
        "  copy.SetHeight(-20);\n"
        "  ACanvas.Font().Assign(copy);\n"
        "  const TScopedValue<TFont> font(ACanvas.Font(), copy);\n"
        "  const TmzClipScope clip(ACanvas);\n"
        "  ACanvas.IntersectClip(R);\n"
        "}\n"
    ),
    "tests/LockTest.cpp": (
        "void LockNests(TList& AList) {\n"  # a test of a lock drives it by hand
        "  AList.BeginUpdate();\n"
        "  AList.EndUpdate();\n"
        "}\n"
    ),
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CLEAN, **files}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckIdiomsTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, err = run({})
        self.assertEqual(code, 0, err)

    def test_each_planted_idiom_fails_and_is_named(self):
        cases = [
            # (what is planted, the file added, text the report must contain)
            ("make_unique of an object, through a base declared elsewhere",
             {"core/mzPart.cpp": '#include "platform/base/Object.h"\nclass TPart final : public TStyle {};\n'
                                 "auto part = std::make_unique<TPart>();\n"},
             "core/mzPart.cpp:3: std::make_unique of TObject descendant TPart"),
            ("a destroying flag of its own",
             {"core/mzOwner.h": "class TOwner : public TObject {\n  bool FIsDestroying = false;\n};\n"},
             "core/mzOwner.h:2: hand-rolled destroying flag"),
            ("a try/catch that only puts a value back",
             {"core/mzFlag.cpp": "void F() {\n  FBusy = true;\n  try {\n    Work();\n  } catch (...) {\n"
                                 "    FBusy = false;\n    throw;\n  }\n  FBusy = false;\n}\n"},
             "core/mzFlag.cpp:5: try/catch that only puts values back"),
            ("a try/catch that puts a counter back",
             {"core/mzCount.cpp": "void F() {\n  ++FLock;\n  try {\n    Work();\n  } catch (...) {\n"
                                  "    --FLock;\n    throw;\n  }\n  --FLock;\n}\n"},
             "core/mzCount.cpp:5: try/catch that only puts values back"),
            ("a local reset struct",
             {"core/mzReset.cpp": "void F() {\n  FBusy = true;\n  struct TReset {\n    bool& Flag;\n"
                                  "    ~TReset() { Flag = false; }\n  } reset{FBusy};\n}\n"},
             "core/mzReset.cpp:5: local struct ~TReset that only puts values back"),
            ("a clip region put back by hand",
             {"core/mzClip.cpp": "void P(TmzCanvas& C) {\n  auto saved = C.GetClipRegion();\n"
                                 "  C.IntersectClip(R);\n  C.SetClipRegion(std::move(saved), rgoReplace);\n}\n"},
             "core/mzClip.cpp:2: clip region saved put back by hand"),
            ("a clip restorer class",
             {"core/mzRestorer.cpp": "class TRestorer {\n  ~TRestorer() { FCanvas.SetClipRegion(std::move(FSaved), "
                                     "rgoReplace); }\n};\n"},
             "core/mzRestorer.cpp:2: ~TRestorer puts a clip region back"),
            ("a font put back by hand",
             {"core/mzMeasure.cpp": "int M(TmzCanvas& C) {\n  TFont saved;\n  saved.Assign(C.Font());\n"
                                    "  C.Font().Assign(F);\n  C.Font().Assign(saved);\n  return 0;\n}\n"},
             "core/mzMeasure.cpp:2: font saved put back by hand"),
            ("a font restorer class",
             {"core/mzFontKeeper.cpp": "class TKeeper {\n  ~TKeeper() { FCanvas.Font().Assign(FSaved); }\n};\n"},
             "core/mzFontKeeper.cpp:2: ~TKeeper puts a font back"),
            ("a hand-written update bracket",
             {"core/mzColumns.cpp": "void F(TList& AList) {\n  AList.BeginUpdate();\n  AList.Clear();\n"
                                    "  AList.EndUpdate();\n}\n"},
             "core/mzColumns.cpp:2: hand-written BeginUpdate/EndUpdate pair"),
            ("a guard kept beside a raw pointer",
             {"core/mzCell.h": "class TCell {\n  TControl* FControl = nullptr;\n"
                               "  std::unique_ptr<TDestructionGuard> FControlGuard;\n};\n"},
             "core/mzCell.h:3: a destruction guard kept beside a raw pointer"),
            ("a drag object class as a closure",
             {"core/mzDrags.cpp": "void F(TmzControl* C) {\n  C->SetDragAndDropObjectClass([](TmzControl* A) { return Make(A); });\n}\n"},
             "core/mzDrags.cpp:2: drag object made by a closure"),
            ("a class reference by hand",
             {"core/mzKinds.h": "struct TKindInfo {\n  const std::type_info* Type;\n};\n"},
             "core/mzKinds.h:2: class identity by hand"),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                code, err = run(files)
                self.assertEqual(code, 1, err)
                self.assertIn(expected, err)


if __name__ == "__main__":
    unittest.main()
