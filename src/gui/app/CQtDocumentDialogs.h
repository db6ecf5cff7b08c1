#pragma once
// The questions of the project document, answered with Qt dialogs: merging two pipe
// sections, splitting a section for a Y-piece, the path to save a project under, the start
// cross-section of a multiple-occupancy optimisation, the legend and the notices with their
// "do not show again" box.

#include "document/IDocumentDialogs.h"

class QWidget;

class CQtDocumentDialogs : public IDocumentDialogs {
public:
    bool AskMergeRohr(int kind, int chimney) override;
    bool ChooseSplit(CSplitRequest &request) override;
    bool ChooseOptiQuerschnitt(double area, int shape, int sysnr, double &d, double &w1, double &w2) override;
    void ShowLegend(const CString &text) override;
    bool AskSavePath(int dokArt, CString &path) override;
    void ShowNotice(unsigned captionId, unsigned textId, const char *section, const char *key) override;

    // The dialogs' parent (the main window); null: the active window.
    static void SetParentWindow(QWidget *parent);
};
