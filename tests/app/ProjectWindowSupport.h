#pragma once
// A project's window as the view tests show it: in a workspace of the test's own, owning its
// project, and its calculate command refused by the input check.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <memory>
#include <utility>

#include "AppTestSupport.h"
#include "app/COrvalinView.h"
#include "app/CSplitterFrame.h"
#include "document/COrvalinDoc.h"
#include "platform/ui/UiHooks.h"
#include "uilib/COrvMasterDLG.h"

namespace apptest {

// The project's window in a shown 1200 x 800 workspace, owning its project; nullptr when it
// could not be made.
inline CSplitterFrame *ShowProjectWindow(QMdiArea &area, std::unique_ptr<COrvalinDoc> owned) {
    area.resize(1200, 800);
    area.show();
    CSplitterFrame *frame = CreateProjectWindow(owned.get(), &area);
    if (!frame)
        return nullptr;
    frame->TakeDocument(std::move(owned));
    Pump();
    return frame;
}

// The project's window shown with its master dialog, and the calculate command given as the
// user gives it, which the input check refuses: nothing is calculated and one message box
// says so. A fatal failure here leaves the window unchecked, so the caller asserts there was
// none (ASSERT_NO_FATAL_FAILURE) before it uses frame.
inline void ShowAndCalculateRefused(QMdiArea &area, std::unique_ptr<COrvalinDoc> owned,
                                    const CRecordingUiHooks &ui, CSplitterFrame *&frame) {
    COrvalinDoc &doc = *owned;
    frame = ShowProjectWindow(area, std::move(owned));
    ASSERT_NE(frame, nullptr);
    COrvalinView &view = *frame->View();
    ASSERT_NE(view.MasterDialog(), nullptr);
    ASSERT_TRUE(view.OnCommand(ID_BERECHNUNG));
    Pump();
    EXPECT_FALSE(doc.IsCalculated());
    ASSERT_EQ(ui.boxes.size(), 1u);
}

} // namespace apptest
