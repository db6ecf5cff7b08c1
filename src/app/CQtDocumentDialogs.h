#pragma once
// The questions of the project document, answered with Qt dialogs: merging two pipe
// sections, splitting a section for a Y-piece, the path to save a project under. The start
// cross-section of a multiple-occupancy optimisation and the legend come with the result
// windows; until those are there, the optimisation keeps its own start and the legend is
// shown as a plain text box.

#include "document/IDocumentDialogs.h"

class QWidget;

class CQtDocumentDialogs : public IDocumentDialogs {
public:
    bool AskMergeRohr() override;
    bool ChooseSplit(CSplitRequest &request) override;
    bool ChooseOptiQuerschnitt(double area, int shape, int sysnr, double &d, double &w1, double &w2) override;
    void ShowLegend(const CString &text) override;
    bool AskSavePath(int dokArt, CString &path) override;

    // The dialogs' parent (the main window); null: the active window.
    static void SetParentWindow(QWidget *parent);
};
