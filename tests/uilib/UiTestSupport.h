#pragma once
// What the dialog-library tests share: a dialog that records the messages its controls
// send (answering each with a set number), a value owner with two number fields, and a
// helper that answers the next modal dialog.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "model/CVRQBase.h"
#include "platform/qt/MessageRouter.h"
#include "support/QtTestApp.h"
#include "uilib/CDlgItem.h"
#include "values/CWDouble.h"

namespace orvtest {

// A message spy standing in for the dialog that holds the controls.
class SpyDialog : public QWidget, public CMsgTarget {
public:
    struct Msg {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        CString text; // of a prompt (0x406)
    };
    std::vector<Msg> got;
    std::map<UINT, LRESULT> answers; // 0 for messages not listed

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        Msg m{message, wParam, lParam, {}};
        if (message == 0x406 && lParam)
            m.text = *PromptText(lParam);
        got.push_back(m);
        auto it = answers.find(message);
        return it == answers.end() ? 0 : it->second;
    }
    std::vector<UINT> Messages() const {
        std::vector<UINT> v;
        for (const Msg &m : got)
            v.push_back(m.message);
        return v;
    }
    // The messages other than prompts and typed characters.
    std::vector<UINT> Actions() const {
        std::vector<UINT> v;
        for (const Msg &m : got)
            if (m.message != 0x406 && m.message != 0x41B)
                v.push_back(m.message);
        return v;
    }
};

// An owner of two number fields (ids 1001 and 1002) with limits 1 to 10.
class TestOwner : public CVRQBase {
public:
    CWDouble a, b;
    int proposals = 0, presets = 0, edits = 0, units = 0;
    TestOwner() {
        a.DefineValue(1001, 501, 0, 0x3F, 4, 0, 0, 0, 0, 148, 1.0, 10.0, 0);
        b.DefineValue(1002, 502, 0, 0x3F, 4, 0, 0, 0, 0, 148, 1.0, 10.0, 0);
        a.SetValue(2);
        b.SetValue(3);
    }
    void SetProposal(CWerte *v) override {
        ++proposals;
        static_cast<CWDouble *>(v)->SetValue(7);
        v->SetState(2);
    }
    void SavePresets() override { ++presets; }
    void OnUnitChanged(CWerte *) override { ++units; }
    int OnValueEdited(CWerte *) override { return ++edits; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "Test"; }
    int CheckLimits(CString *messages, CIdList *ids) override { return CheckValues({&a, &b}, messages, ids); }
};

// Runs action on the next modal dialog once it is shown (the caller then starts it).
template <class Dialog> void OnNextModal(std::function<void(Dialog *)> action) {
    QTimer::singleShot(0, [action] {
        auto *dlg = dynamic_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dlg) {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        action(dlg);
    });
}

} // namespace orvtest
