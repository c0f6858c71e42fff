# Prints what a running program shows to assistive technology (AT-SPI), one object a line:
#   ROLE<TAB>NAME<TAB>LABELLED-BY<TAB>focused
# (the last field empty when the object does not have the focus): each window of the program
# whose process is PID, and everything inside the window named WINDOW, or inside every window
# when none is named. The items of lists and tables are left out: a grid of thousands of galaxies
# would take seconds over the bus and says nothing a test reads here.
# Exits 1 while the program is not (yet) on the accessibility bus, or its tree changed under the
# walk, so that a caller polls it again.
# usage: accessible_tree.py PID [WINDOW]
import sys

import pyatspi

ITEM_CONTAINERS = {pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST_BOX}


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return ",".join(relation.getTarget(i).name for i in range(relation.getNTargets()))
    return ""


def walk(node, lines, inside=True):
    focused = "focused" if node.getState().contains(pyatspi.STATE_FOCUSED) else ""
    lines.append("\t".join((node.getRoleName(), node.name or "", labelled_by(node), focused)))
    if not inside or node.getRole() in ITEM_CONTAINERS:
        return
    for child in node:
        if child is not None:
            walk(child, lines)


def main():
    pid = int(sys.argv[1])
    window = sys.argv[2] if len(sys.argv) > 2 else None
    lines = []
    try:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid:
                for node in application:
                    if node is not None:
                        walk(node, lines, window is None or node.name == window)
    except Exception as error:  # an object gone while it was read: the caller asks again
        print(f"accessible_tree.py: {error}", file=sys.stderr)
        return 1
    if not lines:
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
