#!/usr/bin/env python3
"""The content check of scripts/regen-content: it finds every kind of drift between what the
scripts write and a checkout, names the file and tells the developer what to run.

The generators run once, into a folder that then stands in for a checkout; each case spoils a
copy of it and compares."""
import contextlib
import importlib.machinery
import importlib.util
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def load_regen():
    path = os.path.join(ROOT, "scripts", "regen-content")
    loader = importlib.machinery.SourceFileLoader("regen_content", path)
    spec = importlib.util.spec_from_loader("regen_content", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


regen = load_regen()
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import content_writer  # noqa: E402


class RegenContentCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="nuko-regen-test-")
        cls.out = os.path.join(cls.tmp.name, "out")
        cls.written = regen.generate(cls.out)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def checkout(self):
        """A checkout holding exactly what the scripts write."""
        path = tempfile.mkdtemp(dir=self.tmp.name)
        shutil.copytree(self.out, path, dirs_exist_ok=True)
        return path

    def test_generated_files_cover_the_scenes_the_build_list_the_sprites_and_the_slot_table(self):
        for rel in ("content/build.json", "content/scenes/Nivel101.json", "content/scenes/MainScene.json",
                    "content/scenes/Nivel103.json", "content/scenes/provisional/Nivel203.json",
                    "assets/sprites/menu_logo.svg",
                    "content/templates/MarcoAPie.json", "game/shared/LevelTable.h"):
            self.assertIn(rel, self.written)

    def test_the_same_scripts_write_the_same_bytes(self):
        again = os.path.join(self.tmp.name, "again")
        self.assertEqual(regen.generate(again), self.written)
        self.assertEqual(regen.differences(again, self.written, self.out), [])

    def test_each_kind_of_drift_is_named(self):
        def edit(path):
            with open(path, "a") as f:
                f.write(" ")

        # (what happens to the checkout, the file named, what the line says)
        cases = [
            ("content/scenes/Nivel101.json", edit, "differs from what the scripts write"),
            ("content/build.json", os.remove, "written by the scripts but not committed"),
            ("content/scenes/provisional/Viejo.json", lambda p: open(p, "w").close(), "no script writes it any more"),
        ]
        for rel, spoil, says in cases:
            with self.subTest(rel=rel):
                checkout = self.checkout()
                spoil(os.path.join(checkout, rel))
                faults = regen.differences(self.out, self.written, checkout)
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(rel + ": "), faults[0])
                self.assertIn(says, faults[0])

    def test_a_changed_line_is_pointed_at(self):
        checkout = self.checkout()
        path = os.path.join(checkout, "content/build.json")
        with open(path) as f:
            lines = f.read().split("\n")
        lines[2] = lines[2] + "x"
        with open(path, "w") as f:
            f.write("\n".join(lines))
        faults = regen.differences(self.out, self.written, checkout)
        self.assertEqual(faults, ["content/build.json: differs from what the scripts write (first at line 3)"])

    def test_the_report_fails_and_names_the_command(self):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(regen.report(["content/build.json: differs"], 1), 1)
        self.assertIn("content/build.json: differs", err.getvalue())
        self.assertIn("run scripts/regen-content", err.getvalue())
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(regen.report([], 83), 0)


class CompactJson(unittest.TestCase):
    """The generated files are short to read and say exactly what the scripts gave."""

    def test_values_come_back_as_they_were_given(self):
        cases = [
            {},
            [],
            {"name": "A", "objects": []},
            {"text": "Score \n0 \"quoted\" \u00e9 \\", "n": -0.0, "big": 1e300, "small": 0.3333333333333339,
             "t": True, "f": False, "none": None},
            {"objects": [{"name": f"Objeto {i}", "position": [i * 1.1, -8.0, 0], "components": [
                {"type": "Probe", "Waypoints": [[x, x / 3, 0] for x in range(30)], "clips": [{"n": "x" * 300}]}]}
                for i in range(3)]},
            [[[[[1]]]], {"a": {"b": {"c": {"d": ["x" * 250]}}}}],
        ]
        for value in cases:
            with self.subTest(value=str(value)[:60]):
                text = content_writer.dump(value)
                self.assertEqual(json.loads(text), value)
                self.assertEqual(content_writer.dump(json.loads(text)), text, "writing again changes nothing")

    def test_short_values_keep_to_one_line_and_long_ones_break(self):
        short = {"template": "Stardust", "name": "Stardust 1", "position": [40.0, -6.4, 0]}
        long_component = {"type": "TiledSprite", "sprite": "ground_world1_fill", "topSprite": "ground_world1_top",
                          "size": [160, 6.5], "tileSize": [2, 2], "pivot": [0, 1], "sortingOrder": 2}
        ground = {"name": "Suelo -40", "position": [-40, -8.0, 0],
                  "components": [{"type": "BoxCollider", "size": [160, 6.0]}, long_component], "tag": "Suelo"}
        lines = content_writer.dump({"name": "Nivel", "objects": [short, ground]}).split("\n")
        self.assertIn("    " + json.dumps(short, separators=(", ", ": ")) + ",", lines, "a placed object: one line")
        self.assertIn("        " + json.dumps(long_component, separators=(", ", ": ")), lines,
                      "a component of an object that breaks: one line of its own")
        self.assertIn('      "tag": "Suelo"', lines)
        self.assertTrue(all(len(line) <= content_writer.ITEM_WIDTH for line in lines))
        # Past the width for objects, an object breaks too: no line is longer than it.
        huge = {"name": "Texto", "components": [{"type": "TextLabel", "text": "x" * 400}]}
        lines = content_writer.dump({"objects": [huge]}).split("\n")
        self.assertGreater(len(lines), 4)
        self.assertIn("x" * 400, "".join(lines))


class RunsAgainUntilSettled(unittest.TestCase):
    """A script may read what another writes (the profile screen's thumbnails read each intro's
    scene), so one regen-content leaves the repository as one more run would write it, or says
    that the scripts never settle."""

    READER = ("import os\n"
              "root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))\n"
              "def read(rel, default):\n"
              "    path = os.path.join(root, rel)\n"
              "    return open(path).read() if os.path.exists(path) else default\n"
              "def write(rel, text):\n"
              "    path = os.path.join(os.environ['NUKO_REGEN_OUT'], rel)\n"
              "    os.makedirs(os.path.dirname(path), exist_ok=True)\n"
              "    open(path, 'w').write(text)\n")

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="nuko-regen-passes-")
        self.root = self.tmp.name
        os.makedirs(os.path.join(self.root, "scripts"))
        saved = regen.ROOT, regen.GENERATORS, regen.GENERATED_ONLY
        self.addCleanup(lambda: setattr(regen, "ROOT", saved[0]) or setattr(regen, "GENERATORS", saved[1])
                        or setattr(regen, "GENERATED_ONLY", saved[2]))
        self.addCleanup(self.tmp.cleanup)
        regen.ROOT, regen.GENERATED_ONLY = self.root, []

    def scripts(self, **bodies):
        regen.GENERATORS = []
        for name, body in bodies.items():
            with open(os.path.join(self.root, "scripts", f"{name}.py"), "w") as f:
                f.write(self.READER + body)
            regen.GENERATORS.append(f"scripts/{name}.py")

    def file(self, rel, text=None):
        path = os.path.join(self.root, rel)
        if text is not None:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        with open(path) as f:
            return f.read()

    def regenerate(self):
        with contextlib.redirect_stdout(io.StringIO()):
            return regen.regenerate()

    def test_a_file_read_from_another_scripts_output_follows_it_in_one_run(self):
        # "scene" writes an intro's first panel from its hand-written list; "menu" shows it.
        self.scripts(scene="write('scene.txt', read('panels.txt', '').split()[0])\n",
                     menu="write('menu.txt', 'thumbnail ' + read('scene.txt', 'stand-in'))\n")
        for panels, shown in (("intro_1 intro_2", "thumbnail intro_1"), ("boss_1 boss_2", "thumbnail boss_1")):
            with self.subTest(panels=panels):
                self.file("panels.txt", panels)
                self.assertEqual(self.regenerate(), 0)
                self.assertEqual(self.file("menu.txt"), shown)
                with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
                    self.assertEqual(regen.check(self.root), 0, "one more run writes the same")

    def test_scripts_that_never_settle_are_named_as_such(self):
        self.scripts(counter="write('n.txt', str(int(read('n.txt', '0')) + 1))\n")
        with self.assertRaises(SystemExit) as done:
            self.regenerate()
        self.assertIn("still change", str(done.exception.code))


if __name__ == "__main__":
    unittest.main()
