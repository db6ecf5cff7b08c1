#pragma once
// The questions the document asks while it rebuilds or edits an installation: whether two
// connecting-piece sections shall be merged, how a section is split for a Y-piece, which
// cross-section a multiple-occupancy optimisation starts from, and the legend. The user
// interface registers its dialogs; without them (automated runs, tests that do not
// register any) every question is answered with Cancel and nothing changes.

#include "model/CZeta.h"
#include "platform/mfc/CString.h"

// What the split dialog gets and gives back.
struct CSplitRequest {
    int mode = 1;  // 1: the split carries a Y-piece
    int place = 0; // 0 connecting pieces, 1 chimney sections
    CZeta zeta1;   // working copies of both sections' fittings
    CZeta zeta2;
    double sumL = 0.0, sumH = 0.0; // summed stretched lengths and effective heights
    double l1 = 0.0, h1 = 0.0;     // first section
    double l2 = 0.0, h2 = 0.0;     // second section
    double d = 0.0, w1 = 0.0, w2 = 0.0;
    int shape = 0; // the second section's cross-section proposal
};

class IDocumentDialogs {
public:
    virtual ~IDocumentDialogs() = default;
    // The question before the two sections around a removed device are joined again (kind 0
    // secondary-air device, 1 Y-piece, 2 heat exchanger; chimney: the device sat in the
    // chimney); true for "&Ja".
    virtual bool AskMergeRohr(int kind, int chimney) = 0;
    // The split dialog; true for OK with the edited values in request.
    virtual bool ChooseSplit(CSplitRequest &request) = 0;
    // The start cross-section of a multiple-occupancy optimisation; true for OK.
    virtual bool ChooseOptiQuerschnitt(double area, int shape, int sysnr, double &d, double &w1,
                                       double &w2) = 0;
    // The legend of the verdicts.
    virtual void ShowLegend(const CString &text) = 0;
    // The Save As dialog for a project of the kind (1 single, 2 multiple occupancy); true
    // with the chosen path. Without a dialog nothing is saved.
    virtual bool AskSavePath(int dokArt, CString &path) {
        (void)dokArt;
        (void)path;
        return false;
    }
    // A notice with a caption and a text (string ids), shown modally; its box "Information
    // zukünftig nicht mehr automatisch anzeigen." writes 1 to the profile key when ticked.
    virtual void ShowNotice(unsigned captionId, unsigned textId, const char *section, const char *key) {
        (void)captionId;
        (void)textId;
        (void)section;
        (void)key;
    }
};

// The registered dialogs (null: none).
IDocumentDialogs *DocumentDialogs();
void SetDocumentDialogs(IDocumentDialogs *dialogs);
