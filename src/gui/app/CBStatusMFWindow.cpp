#include "app/CBStatusMFWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "app/COrvalinView.h"
#include "document/COrvalinDoc.h"
#include "platform/qt/MessageRouter.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"

namespace {
constexpr int kStatusId = 1397;
constexpr int kBarId = 1723;
constexpr int kListId = 1495;
constexpr int kWaitId = 1496;
constexpr int kWeiterId = 1498;
constexpr int kGroupId = 1499;
constexpr int kWeiterTextId = 1500;

QString Q(const CString &s) {
    return QString::fromUtf8(s.c_str());
}
} // namespace

CBStatusMFWindow::CBStatusMFWindow(QWidget *view, COrvalinDoc *doc)
    : QDialog(view), m_pView(view), m_pDoc(doc) {
    setWindowTitle("Berechne...");
    setModal(false);
}

CBStatusMFWindow::~CBStatusMFWindow() {
    if (m_nTimerId)
        killTimer(m_nTimerId);
    // The window goes while the keys are with it or with the project's window; on its going
    // they are the project's window's, as before the run. Left to itself it leaves no window
    // with the keys (the window manager does not always give them back), so that the main
    // window's keys would do nothing until the user clicks into it.
    QWidget *project = m_pView ? m_pView->window() : nullptr;
    const QWidget *active = QApplication::activeWindow();
    if (project && project != this && project->isVisible() && isVisible() &&
        (!active || active == this || active == project) && !QApplication::activeModalWidget()) {
        hide();
        project->activateWindow();
    }
}

std::unique_ptr<IBStatusMFView> CBStatusMFWindow::ForDocument(COrvalinDoc &doc, CDlgBStatusMF &logic) {
    QWidget *view = nullptr;
    for (COrvalinView *v : COrvalinView::Views())
        if (v->GetDocument() == &doc) {
            view = v;
            break;
        }
    auto window = std::make_unique<CBStatusMFWindow>(view, &doc);
    window->Attach(&logic);
    return window;
}

CDlgBStatusMF &CBStatusMFWindow::MakeLogic() {
    m_pOwnLogic = std::make_unique<CDlgBStatusMF>(this, this);
    return *m_pOwnLogic;
}

void CBStatusMFWindow::Create(int templateId) {
    if (layout())
        return; // made once; a second run keeps the window
    const bool opti = templateId == CDlgBStatusMF::kTemplateOpti;
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left);

    m_pAnimation = new QLabel(this);
    m_pAnimation->setFixedSize(32, 32);
    left->addWidget(m_pAnimation, 0, Qt::AlignHCenter);
    m_pStatus = new QLabel(this);
    SetDlgCtrlID(m_pStatus, kStatusId);
    m_pStatus->setWordWrap(true);
    m_pStatus->setMinimumWidth(260);
    m_pStatus->setMinimumHeight(48);
    m_pStatus->setStyleSheet("color: rgb(0, 0, 255);");
    left->addWidget(m_pStatus);
    m_pBar = new QProgressBar(this);
    SetDlgCtrlID(m_pBar, kBarId);
    m_pBar->setTextVisible(false);
    left->addWidget(m_pBar);
    m_pCancel = new QPushButton("&Abbrechen", this);
    SetDlgCtrlID(m_pCancel, 2);
    left->addWidget(m_pCancel, 0, Qt::AlignHCenter);
    connect(m_pCancel, &QPushButton::clicked, this, [this] {
        if (m_pLogic)
            m_pLogic->OnCancel();
    });

    if (opti) {
        auto *right = new QVBoxLayout;
        outer->addLayout(right);
        auto *legend = new QLabel(Q(LoadStringId(10379)), this);
        legend->setWordWrap(true);
        legend->setFixedWidth(340);
        right->addWidget(legend);
        m_pList = new QListWidget(this);
        SetDlgCtrlID(m_pList, kListId);
        right->addWidget(m_pList, 1);
        auto *group = new QGroupBox("Optimierungsmodus", this);
        SetDlgCtrlID(group, kGroupId);
        group->setStyleSheet("QGroupBox { color: rgb(0, 0, 255); }");
        auto *g = new QVBoxLayout(group);
        m_pWait = new QCheckBox("Nach jedem &Querschnitt warten", group);
        SetDlgCtrlID(m_pWait, kWaitId);
        g->addWidget(m_pWait);
        m_pWeiterText = new QLabel("Klicken Sie auf Weiter um mit dem Optimieren fortzufahren.", group);
        SetDlgCtrlID(m_pWeiterText, kWeiterTextId);
        m_pWeiterText->setWordWrap(true);
        m_pWeiterText->setStyleSheet("color: rgb(255, 0, 128);");
        g->addWidget(m_pWeiterText);
        right->addWidget(group);
        m_pWeiter = new QPushButton("&Weiter", this);
        SetDlgCtrlID(m_pWeiter, kWeiterId);
        right->addWidget(m_pWeiter, 0, Qt::AlignRight);
        connect(m_pWeiter, &QPushButton::clicked, this, [this] {
            if (m_pLogic)
                m_pLogic->OnWeiter();
        });
        connect(m_pWait, &QCheckBox::toggled, this, [this](bool on) {
            if (m_pLogic)
                m_pLogic->SetWaitAfterEach(on);
        });
    }

    m_pBar->setRange(0, std::max(m_pLogic ? m_pLogic->GetMaxIteration() : 500, 1));
    if (m_pWait)
        m_pWait->setChecked(true);
    ShowWeiter(false);
    DrawFrame(0);
    m_nTimerId = startTimer(500);
    adjustSize();
    if (opti && m_pView) {
        // at the right edge of the project window, half-way down
        QWidget *p = m_pView;
        const QPoint topRight = p->mapToGlobal(QPoint(p->width(), 0));
        move(topRight.x() - width() - 10, topRight.y() + p->height() / 2 - height() / 2);
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    show();
}

void CBStatusMFWindow::SetStatusText(const CString &text) {
    if (m_pStatus)
        m_pStatus->setText(Q(text));
}

void CBStatusMFWindow::SetBarPosition(int position) {
    if (m_pBar)
        m_pBar->setValue(std::clamp(position, m_pBar->minimum(), m_pBar->maximum()));
}

void CBStatusMFWindow::AddListEntry(const CString &text) {
    if (!m_pList)
        return;
    m_pList->addItem(Q(text));
    m_pList->setCurrentRow(m_pList->count() - 1);
}

void CBStatusMFWindow::ShowWeiter(bool show) {
    if (m_pWeiter)
        m_pWeiter->setVisible(show);
    if (m_pWeiterText)
        m_pWeiterText->setVisible(show);
}

void CBStatusMFWindow::HideCancel() {
    if (m_pCancel)
        m_pCancel->hide();
}

void CBStatusMFWindow::QuestionBeep() {
    MessageBeep(MB_ICONQUESTION);
}

bool CBStatusMFWindow::PumpMessages() {
    if (!isVisible())
        return false;
    // The timer of the window keeps events coming, so waiting for the next one never hangs.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return isVisible();
}

void CBStatusMFWindow::SetCalcAbort(int code) {
    if (m_pDoc)
        m_pDoc->SetCalcAbort(code);
}

void CBStatusMFWindow::RequestStop() {
    if (m_pView)
        SendMessage(m_pView, WM_VRQ_STOPOPTI, 0, 0);
}

void CBStatusMFWindow::reject() {
    // Escape is Cancel; the window itself stays until the calculation ends
    if (m_pLogic)
        m_pLogic->OnCancel();
}

void CBStatusMFWindow::timerEvent(QTimerEvent *e) {
    if (e->timerId() == m_nTimerId)
        OnTimer();
    else
        QDialog::timerEvent(e);
}

void CBStatusMFWindow::OnTimer() {
    if (!m_pLogic)
        return;
    m_pLogic->OnTimer();
    DrawFrame(m_pLogic->GetFrame());
}

void CBStatusMFWindow::DrawFrame(int frame) {
    if (!m_pAnimation || frame == m_nShownFrame)
        return;
    m_nShownFrame = frame;
    // six frames of a flame over the chimney: a segment that turns one sixth each step
    QPixmap pm(32, 32);
    pm.fill(palette().color(QPalette::Window));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 128, 128), 3));
    p.drawEllipse(QRect(4, 4, 24, 24));
    p.setPen(QPen(QColor(255, 96, 0), 5));
    p.drawArc(QRect(4, 4, 24, 24), (90 - frame * 60) * 16, 60 * 16);
    p.end();
    m_pAnimation->setPixmap(pm);
}
