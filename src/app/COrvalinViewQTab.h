#pragma once
// The project view's own cross-section table, used while no result-window library registers
// its table: one row per candidate, green when the candidate meets every condition, red when
// not; choosing a row tells the view, OK keeps the chosen candidate, Cancel asks the view to
// restore the start cross-section.

#include <QFrame>

#include "app/IResultWindows.h"

class QLabel;
class QTableWidget;

class COrvalinViewQTab : public QFrame, public ICandidateTable {
public:
    explicit COrvalinViewQTab(QWidget *host);

    QWidget *Window() override { return this; }
    void SetStartCrossSection(int shape, double d, double a, double b) override;
    void RemoveRows() override;
    void AddRow(const CString &text, bool met) override;
    int RowCount() const override;
    void SetLegend(const CString &text) override;
    void SelectRow(int row) override;
    int SelectedRow() const override;
    bool IsCancelled() const override { return m_bCancelled; }

    QTableWidget *Table() const { return m_pTable; }
    // Whether a row is shown as meeting every condition (its colour).
    bool RowMet(int row) const;
    // OK (1) or Cancel (2), as the buttons do.
    void Close(int result);

private:
    void OnRowChanged();

    QWidget *m_pHost;
    QTableWidget *m_pTable;
    QLabel *m_pLegend;
    QLabel *m_pStart;
    bool m_bCancelled = false;
    bool m_bSelecting = false;
    bool m_bClosed = false;
};
