#pragma once
// A list box of texts whose tabs line up at tab stops given in dialog units, optionally
// sorted, with a number per entry (the item data) and a limit of entries beyond which it
// refuses more, as the database dialogs' list boxes do.

#include <QListWidget>
#include <vector>

#include "platform/mfc/CString.h"

class CTabListBox : public QListWidget {
public:
    explicit CTabListBox(QWidget *parent = nullptr);

    // Tab stops in horizontal dialog units (a quarter of the average character width); a
    // single stop repeats at its multiples.
    void SetTabStops(std::vector<int> dialogUnits);
    // Sorted lists put each new entry at its place (texts compared without regard to case).
    void SetSorted(bool sorted) { m_bSorted = sorted; }
    // The index of the new entry, or -2 when the list is full.
    int AddString(const CString &text, long data = 0);
    // Adds the texts (item data 0) as AddString would one by one, up to the limit; the number
    // taken. An empty list takes them at once, however long they are.
    size_t AddStrings(const std::vector<CString> &texts);
    CString GetText(int index) const;
    long GetItemData(int index) const;
    int GetCurSel() const;
    void SetCurSel(int index);
    void DeleteString(int index);
    // The texts of all entries in list order.
    std::vector<CString> Texts() const;

    int m_nMaxEntries = 32767;

private:
    friend class CTabListDelegate;
    std::vector<qreal> TabPositions() const;
    std::vector<int> m_TabStops;
    bool m_bSorted = false;
};
