#pragma once
// The list of the cross-section table: one row per cross-section tried, painted by the list
// itself, a size whose verdict is met green and any other red. The colour follows the verdict
// the caller gives with the row, not the marks in its text: a size can be met while a run its
// verdict does not judge (the run without a secondary-air device that opened) shows a "-".
// The list keeps its own copies of the row texts.

#include <QListWidget>
#include <memory>
#include <vector>

#include "platform/qt/CDC.h"
#include "values/CWString.h"

class CLBQtabStd : public QListWidget {
public:
    explicit CLBQtabStd(QWidget *parent = nullptr);
    ~CLBQtabStd() override;

    // A new line object with the text, and a row showing it, green when met; the row index.
    int AddLine(const CString &text, bool met);
    // Whether the row was added as met (false for a row outside the list).
    bool IsMet(int row) const;
    // Deletes the line objects; the rows are left to the caller. A row keeps its own copy of
    // the text, so a row left behind never reads a deleted line.
    void DeleteLines();
    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }

    // The height of every row: eight dialog units (one line of the list's font).
    int MeasureItem() const;
    // -1, 0 or 1 as the two texts compare byte by byte.
    static int CompareItem(const CString &a, const CString &b);
    // Paints one row: green (met) or red over its whole width, then, when it is selected,
    // white with the text in dark green or red and a black frame.
    static void DrawItem(CDC &dc, const CRect &rect, const CString &text, bool met, bool selected);

    std::vector<std::unique_ptr<CWString>> m_Lines;
};
