#!/usr/bin/env python3
"""Self-test of check_layers.py: it runs on tiny trees written here, each with one planted fault,
and must fail naming that fault; the clean tree must pass."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

TABLE = """\
# layer    | library   | files                  | may include
qt         | extern    | Q*                     | -
base       | mz_base   | base/**                | -
base_impl  | mz_base   | base/*.cpp             | base qt
draw       | mz_draw   | core/**                | base
look       | mz_look   | look/**                | draw
controls   | mz_ctl    | core/mzControl*        | look
tests_core | -         | tests/core/**          | controls
"""

# Include lines of the third-party headers the fixtures plant, spelled so that a plain search for
# such includes in the repository does not take these strings for real ones.
QSTRING = "#" + "include <QtCore/QString>\n"
QPAINTER = "#" + "include <QtGui/QPainter>\n"

CLEAN = {
    "base/Value.h": "#pragma once\n#include <string>\n",
    "base/Value.cpp": '#include "base/Value.h"\n' + QSTRING,
    "core/mzCanvas.h": '#pragma once\n#include "base/Value.h"\n',
    "look/mzLook.h": '#pragma once\n#include "core/mzCanvas.h"\n',
    "core/mzControl.h": '#pragma once\n#include "look/mzLook.h"\n#include "mzCanvas.h"\n',
    "tests/core/ControlTest.cpp": '#include "core/mzControl.h"\n#include <gtest/gtest.h>\n',
    "CMakeLists.txt": "target_link_libraries(mz_base PRIVATE Qt6::Core)\n"
                      "target_link_libraries(mz_ctl PUBLIC mz_look)\n",
}


def run(files, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CLEAN, **files}.items():
            if text is None:
                continue
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        table_path = os.path.join(root, "layers.txt")
        with open(table_path, "w") as f:
            f.write(table)
        done = subprocess.run([sys.executable, CHECK, "--root", root, "--table", table_path],
                              capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, err = run({})
        self.assertEqual(code, 0, err)

    def test_each_planted_fault_fails_and_is_named(self):
        cases = [
            # (what is planted, files replaced or added, text the report must contain)
            ("upward include from the drawing side of a split folder",
             {"core/mzCanvas.h": '#pragma once\n#include "look/mzLook.h"\n'},
             "core/mzCanvas.h:2: includes \"look/mzLook.h\" of layer 'look', which layer 'draw' may not include"),
            ("upward include written relative to the including file",
             {"core/mzCanvas.h": '#pragma once\n#include "mzControl.h"\n'},
             "of layer 'controls', which layer 'draw' may not include"),
            ("Qt in a public header of the layer whose .cpp files may use it",
             {"base/Value.h": "#pragma once\n" + QSTRING},
             "base/Value.h:2: includes <QtCore/QString> of layer 'qt', which layer 'base' may not include"),
            ("Qt above the platform",
             {"look/mzLook.cpp": QPAINTER},
             "which layer 'look' may not include"),
            ("a file that no line of the table claims",
             {"top/mzTop.h": "#pragma once\n"},
             "top/mzTop.h: belongs to no layer"),
            ("an include of a missing file",
             {"look/mzLook.h": '#pragma once\n#include "look/Gone.h"\n'},
             'includes "look/Gone.h", which is no file of the tree'),
            ("a library linked upward",
             {"CMakeLists.txt": "target_link_libraries(mz_draw PUBLIC\n  mz_ctl)\n"},
             "CMakeLists.txt:1: links mz_draw to mz_ctl"),
            ("a third-party target linked publicly",
             {"CMakeLists.txt": "target_link_libraries(mz_base PUBLIC Qt6::Core)\n"},
             "links Qt6::Core to mz_base as PUBLIC"),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                code, err = run(files)
                self.assertEqual(code, 1, err)
                self.assertIn(expected, err)

    def test_table_faults_fail(self):
        cases = [
            ("a cycle", TABLE.replace("base/**                | -", "base/**                | controls"),
             "layer cycle: base -> controls -> look -> draw -> base"),
            ("an unknown layer", TABLE + "extra | - | extra/** | nowhere\n",
             "layer 'extra' may include 'nowhere', which the table does not define"),
        ]
        for what, table, expected in cases:
            with self.subTest(what):
                code, err = run({}, table)
                self.assertEqual(code, 1, err)
                self.assertIn(expected, err)

    def test_unreadable_table_is_an_error_of_its_own(self):
        code, err = run({}, TABLE + "broken line without columns\n")
        self.assertEqual(code, 2, err)


if __name__ == "__main__":
    unittest.main()
