#include "app/CQtDocumentDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "app/COrvalinMultiDoc.h"
#include "components/CDlgSplittRohr.h"
#include "pages/CDlgSplittRohr.h"
#include "platform/qt/CDC.h"
#include "resources/StringTable.h"
#include "results/CDlgLegende.h"
#include "results/CDlgOptiQuerschnitt.h"
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "uilib/DlgInfoMuendung.h"

namespace {

QPointer<QWidget> s_parent;

QWidget *Parent() {
    return s_parent ? s_parent.data() : QApplication::activeWindow();
}

} // namespace

void CQtDocumentDialogs::SetParentWindow(QWidget *parent) {
    s_parent = parent;
}

bool CQtDocumentDialogs::AskMergeRohr(int kind, int chimney) {
    orvui::CDlgZusammRohr dlg(Parent());
    dlg.m_nModus = kind;
    dlg.m_bSchorn = chimney;
    return dlg.DoModal() == 1;
}

bool CQtDocumentDialogs::ChooseSplit(CSplitRequest &request) {
    ::CDlgSplittRohr data(nullptr);
    data.m_bModal = true;
    data.m_nModus = request.mode;
    data.m_bSchorn = request.place != 0;
    data.m_dL = request.sumL;
    data.m_dH = request.sumH;
    data.m_l1.SetValue(request.l1);
    data.m_h1.SetValue(request.h1);
    data.m_l2.SetValue(request.l2);
    data.m_h2.SetValue(request.h2);
    data.m_ZetaVor.CopyFrom(request.zeta1);
    data.m_ZetaNach.CopyFrom(request.zeta2);
    data.m_QForm.SetValue(static_cast<short>(request.shape));
    data.m_Dh.SetValue(request.d);
    data.m_Weite1.SetValue(request.w1);
    data.m_Weite2.SetValue(request.w2);
    orvui::CDlgSplittRohr dlg(data);
    dlg.setParent(Parent(), dlg.windowFlags() | Qt::Dialog);
    if (dlg.DoModal() != 1)
        return false;
    // a part typed last, without leaving its field, still leaves the other part the rest
    data.Commit();
    request.l1 = data.m_l1.GetValue();
    request.h1 = data.m_h1.GetValue();
    request.l2 = data.m_l2.GetValue();
    request.h2 = data.m_h2.GetValue();
    request.zeta1.CopyFrom(data.m_ZetaVor);
    request.zeta2.CopyFrom(data.m_ZetaNach);
    request.shape = data.m_QForm.GetValue();
    request.d = data.m_Dh.GetValue();
    request.w1 = data.m_Weite1.GetValue();
    request.w2 = data.m_Weite2.GetValue();
    return true;
}

bool CQtDocumentDialogs::ChooseOptiQuerschnitt(double area, int shape, int sysnr, double &d, double &w1,
                                               double &w2) {
    return ChooseOptiQuerschnittDialog(Parent(), area, shape, sysnr, d, w1, w2);
}

void CQtDocumentDialogs::ShowLegend(const CString &text) {
    ShowLegendDialog(Parent(), text);
}

void CQtDocumentDialogs::ShowNotice(unsigned captionId, unsigned textId, const char *section,
                                    const char *key) {
    DlgInfoMuendung dlg(Parent());
    dlg.m_strCaption = LoadStringId(captionId);
    dlg.m_strText = LoadStringId(textId);
    if (section)
        dlg.m_strSection = section;
    if (key)
        dlg.m_strKey = key;
    dlg.DoModal();
}

bool CQtDocumentDialogs::AskSavePath(int dokArt, CString &path) {
    const int kind = dokArt == 2 ? 2 : 1;
    CString name, ext;
    COrvalinMultiDoc::GetDocString(name, COrvalinMultiDoc::filterName, kind);
    COrvalinMultiDoc::GetDocString(ext, COrvalinMultiDoc::filterExt, kind);
    const QString suffix = ToQString(ext).mid(1);
    QString folder = ToQString(NativePath(theApp.GetProfileString("Global", "DatPfad", "")));
    QString start = path.IsEmpty() ? folder : ToQString(path);
    const QString filter = QString("%1 (*.%2)").arg(ToQString(name).section('(', 0, 0).trimmed(), suffix);
    QFileDialog dlg(Parent(), QString(), start, filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(suffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    path = FromQString(dlg.selectedFiles().first());
    return !path.IsEmpty();
}
