#!/usr/bin/env python3
"""The generators' pictures: translucency moves onto a shape's paint only where the picture looks
the same (one paint, known from the shape and its parents), and nowhere else."""
import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from svg_opacity import cheap_opacity  # noqa: E402

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">'


def doc(body):
    return f"{HEAD}{body}</svg>"


class MovedOntoThePaint(unittest.TestCase):
    CASES = [
        ("a filled shape", '<circle cx="1" cy="1" r="1" fill="#FFF" opacity="0.57"/>',
         '<circle cx="1" cy="1" r="1" fill="#FFF" fill-opacity="0.57"/>'),
        ("a stroked shape", '<path d="M0,0 L5,5" fill="none" stroke="#FFF" stroke-width="3" opacity="0.5"/>',
         '<path d="M0,0 L5,5" fill="none" stroke="#FFF" stroke-width="3" stroke-opacity="0.5"/>'),
        ("a shape with no paint named fills black", '<rect width="2" height="2" opacity="0.3"/>',
         '<rect width="2" height="2" fill-opacity="0.3"/>'),
        ("a line only strokes", '<line x2="5" stroke="#000" opacity="0.4"/>',
         '<line x2="5" stroke="#000" stroke-opacity="0.4"/>'),
        ("its own paint opacity multiplies", '<circle r="1" fill="red" fill-opacity="0.5" opacity="0.5"/>',
         '<circle r="1" fill="red" fill-opacity="0.25"/>'),
        ("an inherited paint opacity multiplies", '<g fill-opacity="0.5"><circle r="1" fill="red" opacity="0.5"/></g>',
         '<g fill-opacity="0.5"><circle r="1" fill="red" fill-opacity="0.25"/></g>'),
        ("the stroke a parent sets", '<g stroke="#000"><path d="M0,0 L1,1" fill="none" opacity="0.6"/></g>',
         '<g stroke="#000"><path d="M0,0 L1,1" fill="none" stroke-opacity="0.6"/></g>'),
        ("a parent's stroke ends with it", '<g stroke="#000"></g><circle r="1" fill="red" opacity="0.2"/>',
         '<g stroke="#000"></g><circle r="1" fill="red" fill-opacity="0.2"/>'),
        ("a parent's stroke a shape turns off", '<g stroke="#000"><circle r="1" fill="red" stroke="none" opacity="0.2"/></g>',
         '<g stroke="#000"><circle r="1" fill="red" stroke="none" fill-opacity="0.2"/></g>'),
        ("single quotes", "<circle r='1' fill='red' opacity='0.7'/>", "<circle r='1' fill='red' fill-opacity=\"0.7\"/>"),
    ]

    def test_single_paint_shapes(self):
        for name, before, after in self.CASES:
            with self.subTest(name):
                self.assertEqual(cheap_opacity(doc(before)), doc(after))

    def test_every_shape_of_a_document_and_the_rest_untouched(self):
        body = ('<!-- a <circle opacity="0.5"/> in a comment --><defs><radialGradient id="g"><stop offset="0" '
                'stop-opacity="0.5"/></radialGradient></defs>'
                + "".join(f'<circle cx="{i}" r="1" fill="url(#g)" opacity="0.{i}"/>' for i in range(1, 4)))
        out = cheap_opacity(doc(body))
        self.assertEqual(out.count('fill-opacity="'), 3)
        self.assertNotIn('" opacity=', out.split("-->", 1)[1])
        self.assertIn('<!-- a <circle opacity="0.5"/> in a comment -->', out)
        self.assertIn('stop-opacity="0.5"', out)


class LeftAsItIs(unittest.TestCase):
    CASES = [
        ("fill and stroke overlap", '<circle r="1" fill="red" stroke="#000" opacity="0.5"/>'),
        ("a stroke inherited beside the fill", '<g stroke="#000"><circle r="1" fill="red" opacity="0.5"/></g>'),
        ("a group's children overlap", '<g opacity="0.5"><circle r="1" fill="red"/><circle r="2" fill="red"/></g>'),
        ("an embedded picture", '<g opacity="0.8"><svg viewBox="0 0 1 1"><rect width="1" height="1"/></svg></g>'),
        ("a style", '<circle r="1" style="stroke:#000" fill="red" opacity="0.5"/>'),
        ("a class", '<circle r="1" class="c" fill="red" opacity="0.5"/>'),
        ("a filter", '<circle r="1" filter="url(#f)" fill="red" opacity="0.5"/>'),
        ("a mask", '<circle r="1" mask="url(#m)" fill="red" opacity="0.5"/>'),
        ("markers", '<path d="M0,0 L1,1" fill="none" stroke="#000" marker-end="url(#a)" opacity="0.5"/>'),
        ("a shape with children", '<circle r="1" fill="red" opacity="0.5"><title>t</title></circle>'),
        ("nothing painted", '<circle r="1" fill="none" opacity="0.5"/>'),
        ("opaque", '<circle r="1" fill="red" opacity="1"/>'),
        ("not a number", '<circle r="1" fill="red" opacity="half"/>'),
        ("a paint opacity not a number", '<circle r="1" fill="red" fill-opacity="inherit" opacity="0.5"/>'),
        ("a style sheet anywhere", '<style>circle { stroke: #000 }</style><circle r="1" fill="red" opacity="0.5"/>'),
        ("a use that brings its own paint",
         '<g id="t"><circle r="1" fill="red" opacity="0.5"/></g><use href="#t" stroke="#000"/>'),
    ]

    def test_unsafe_or_unknown(self):
        for name, body in self.CASES:
            with self.subTest(name):
                self.assertEqual(cheap_opacity(doc(body)), doc(body))

    def test_a_plain_use_keeps_the_rewrite(self):
        body = '<g id="t"><circle r="1" fill="red" opacity="0.5"/></g><use href="#t" x="10"/>'
        self.assertEqual(cheap_opacity(doc(body)),
                         doc('<g id="t"><circle r="1" fill="red" fill-opacity="0.5"/></g><use href="#t" x="10"/>'))


if __name__ == "__main__":
    unittest.main()
