#pragma once
// The split page of a device that sits between two pipe sections (the secondary-air device,
// the heat exchanger, the split of the flue-gas path for a Y-piece): the two sections seen as
// one pipe of total stretched length L and effective height H, divided at the device into the
// part before it (l1, h1, its fittings) and the part after it (l2, h2, its fittings). Typing one
// part's length or height gives the other the rest; single fittings move from one part to the
// other. Page data as in model/ModelPages.h; the window comes from the page factory.
//
// Invariants the page keeps: after a commit l1 + l2 = L and h1 + h2 = H; a fitting moved is
// never written over a different one (it joins an equal entry or takes a free one, and entry 0,
// the junction or entry row, stays entry 0).

#include <vector>

#include "model/CZeta.h"
#include "model/ModelPages.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"

class CRohr;

class CDlgSplittRohr : public COrvDialog {
public:
    // What the page splits for.
    enum Kind : int { kNebenLuft = 0, kHosenstueck = 1, kWTauscher = 2 };
    // What a move of one fitting did.
    enum MoveResult : int { kNotMoved = 0, kMoved = 1, kNoRoom = 2 };

    explicit CDlgSplittRohr(CWnd *parent);
    ~CDlgSplittRohr() override;

    // One line of a fitting list: the text shown and the entry (0-3) it stands for.
    struct Line {
        CString text;
        int entry = 0;
    };

    // The limits of the parts: lengths 0.05 to L; heights 0 to H, or H to 0 when H is
    // negative (with H = 0 the heights keep their limits and are not edited).
    void SetLimits();
    bool HeightsEditable() const { return m_dH != 0.0; }
    // The complement rule after one part was typed: the other part of the same kind takes
    // the rest. True when value was l1, l2, h1 or h2.
    bool Complement(const CWerte *value);
    // l2 := L - l1, h2 := H - h1.
    void Commit();
    // The lines of the fittings before (or after) the device: every entry 0-3 with a count,
    // without entry 0 when the section before is a chimney section.
    std::vector<Line> ListLines(bool before) const;
    // Moves one piece of entry i from one part to the other.
    MoveResult MoveFitting(bool fromBefore, int entry);

    // Fills the page from the sections before and after the device (either may be null).
    // False, with nothing filled after the section before, when the section after has not
    // been validated yet: the position then behaves as one without a split.
    bool FillFromPipes(CRohr *before, CRohr *after);
    // Writes the parts back into the sections; true when a section changed.
    bool ApplyToPipes(CRohr *before, CRohr *after) const;

    // The two entries hold the same fitting (everything a move carries over, the coefficient
    // per piece).
    static bool SameFitting(const CZetaEintrag &a, const CZetaEintrag &b);

    int m_nModus = kNebenLuft;
    bool m_bSchorn = false; // the section before is a chimney section
    bool m_bModal = false;  // shown as a dialog of its own, not as a page of a device
    double m_dL = 0.0;
    double m_dH = 0.0;
    CZeta m_ZetaVor;
    CZeta m_ZetaNach;
    CWDouble m_l1;
    CWDouble m_h1;
    CWDouble m_l2;
    CWDouble m_h2;
    CWShort m_QForm; // cross-section of the section after (Y-piece): 0 round .. 3 oval
    CWDouble m_Dh;
    CWDouble m_Weite1;
    CWDouble m_Weite2;
};
