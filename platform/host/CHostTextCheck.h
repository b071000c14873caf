#pragma once
// Finds the texts a person cannot read whole: every visible label, button, check box, group
// title, spin box, list (combo box), empty field's hint (placeholder), header section and item-view
// cell whose text needs more room than its widget gives it (Qt then cuts or elides it), and every
// such widget (a field and an item view too) that a page's scroll area or a list of panels cuts at
// the right edge of its view, and every table cell that no scrolling brings into view (a table
// narrower or shorter than its cells with its scroll bar switched off). Widths come from the
// widget's own font and style, so a text drawn in a font wider than the one its form was laid out
// for shows up here. Beside the texts: two controls of one parent that lie over each other, and a
// widget given less room than its layout needs (which squeezes what it holds over each other).
//
// Check() looks at the widgets visible now; CheckPages() raises each page (dock) of a window in
// turn, and each tab of the tab widgets on it, and looks at every one.
#include <QString>
#include <QStringList>

class QWidget;

class CHostTextCheck {
public:
    // One line per cut text: "<object name> (<class>): \"<text>\" needs <n> px, has <m> px".
    static QStringList Check(QWidget* root);
    // Check() for every page of the window (the window itself when it has no pages), each line
    // led by the page's tab caption; the raised page and tabs are raised again afterwards.
    static QStringList CheckPages(QWidget* window);
};
