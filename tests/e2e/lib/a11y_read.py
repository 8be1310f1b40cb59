#!/usr/bin/python3
"""Reads the demo's accessible tree through the desktop's accessibility bus (AT-SPI, pyatspi), as a
screen reader does. One command per call; each prints lines for the calling script to check:

  tabs            "tab NAME [selected] X Y W H" for each page tab of the grid (screen extents)
  cards           "card NAME" for each card of the visible tab's card list
  focus           "focus CARD|ROW|VALUE" for the row that has the accessible focus
  rows            "row NAME|VALUE [checked]" for each row of the focused card

Waits up to 15 s for the application to appear on the bus. Exit status 1 when what was asked for is
not there.
"""
import sys
import time

import pyatspi

APP_NAME = "Kelvora StylesCardView Demo"


def find_app():
    deadline = time.time() + 15
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP_NAME:
                return app
        time.sleep(0.2)
    sys.exit("no application '%s' on the accessibility bus" % APP_NAME)


def walk(node, depth=0):
    """Every node below node, depth first, skipping the menus."""
    if node is None or depth > 12:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None and child.getRoleName() not in ("menu bar",):
            yield from walk(child, depth + 1)


def value_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""
    except Exception:
        return ""


def states(node):
    try:
        return node.getState()
    except Exception:
        return None


def has_state(node, state):
    s = states(node)
    return s is not None and s.contains(state)


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return "%d %d %d %d" % (e.x, e.y, e.width, e.height)


def card_list(app):
    """The list whose items are cards, in the visible tab (showing on screen)."""
    for node in walk(app):
        if node.getRoleName() == "list" and has_state(node, pyatspi.STATE_SHOWING) and node.childCount > 0:
            return node
    return None


def main():
    command = sys.argv[1]
    app = find_app()
    if command == "tabs":
        tabs = [n for n in walk(app) if n.getRoleName() == "page tab"]
        for tab in tabs:
            mark = " selected" if has_state(tab, pyatspi.STATE_SELECTED) else ""
            print("tab %s%s %s" % (tab.name, mark, extents(tab)))
        sys.exit(0 if tabs else 1)
    cards = card_list(app)
    if cards is None:
        sys.exit("no card list on screen")
    if command == "cards":
        for i in range(cards.childCount):
            print("card %s" % cards.getChildAtIndex(i).name)
        sys.exit(0)
    for i in range(cards.childCount):
        card = cards.getChildAtIndex(i)
        rows = [card.getChildAtIndex(j) for j in range(card.childCount)]
        focused = [r for r in rows if has_state(r, pyatspi.STATE_FOCUSED)]
        if not focused and not has_state(card, pyatspi.STATE_FOCUSED):
            continue
        if command == "focus":
            row = focused[0] if focused else None
            print("focus %s|%s|%s" % (card.name, row.name if row else "", value_of(row) if row else ""))
        elif command == "rows":
            for row in rows:
                mark = " checked" if has_state(row, pyatspi.STATE_CHECKED) else ""
                print("row %s|%s%s" % (row.name, value_of(row), mark))
        sys.exit(0)
    sys.exit("no focused card")


if __name__ == "__main__":
    main()
