#!/usr/bin/python3
# Reads a running application's accessibility tree over AT-SPI as a screen
# reader does, and prints what it finds, one object a line:
#
#   node<TAB>role<TAB>name<TAB>description<TAB>showing (1/0)<TAB>labels
#
# (labels: the names of the objects it is labelled by, joined by "|")
#   heading<TAB>column<TAB>text
#   cell<TAB>row<TAB>column<TAB>name<TAB>description
#
# Only what a screen reader reaches is printed: the objects below the
# application's window frames, and for a table its column headings and cells
# through the table interface.
#
#   atspi_tree.py PID ROWS TIMEOUT_SECONDS
#
# Waits until the application with process id PID shows a window whose table
# holds ROWS rows (the tree is built as the window starts and lists its
# files), then prints it once; exits 1 if that does not happen in time.
import sys
import time

import pyatspi


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def tables(node, found, depth=0):
    if node is None or depth > 60:
        return
    try:
        if node.getRole() == pyatspi.ROLE_TABLE:
            found.append(node)
        for i in range(node.childCount):
            tables(node.getChildAtIndex(i), found, depth + 1)
    except Exception:
        pass


def ready(app, rows):
    found = []
    tables(app, found)
    for table in found:
        try:
            if table.queryTable().nRows == rows:
                return True
        except NotImplementedError:
            pass
    return False


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def labels(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(clean(relation.getTarget(i).name))
    return "|".join(names)


def walk(node, out, depth=0):
    if node is None or depth > 60:
        return
    role = node.getRoleName()
    showing = node.getState().contains(pyatspi.STATE_SHOWING)
    out.append("node\t%s\t%s\t%s\t%d\t%s" % (role, clean(node.name), clean(node.description), 1 if showing else 0,
                                             labels(node)))
    if node.getRole() == pyatspi.ROLE_TABLE:
        table = node.queryTable()
        for column in range(table.nColumns):
            out.append("heading\t%d\t%s" % (column, clean(table.getColumnDescription(column))))
        for row in range(table.nRows):
            for column in range(table.nColumns):
                cell = table.getAccessibleAt(row, column)
                out.append("cell\t%d\t%d\t%s\t%s" % (row, column, clean(cell.name), clean(cell.description)))
        return  # the cells were read through the table
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), out, depth + 1)


def main():
    pid, rows, timeout = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    end = time.monotonic() + timeout
    app = None
    while time.monotonic() < end:
        app = find_app(pid)
        if app is not None and ready(app, rows):
            break
        app = None
        time.sleep(0.2)
    if app is None:
        print("the application's table never held %d rows" % rows, file=sys.stderr)
        return 1
    out = []
    for i in range(app.childCount):
        walk(app.getChildAtIndex(i), out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
