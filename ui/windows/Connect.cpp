#include "ui/windows/Connect.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>

#include "history/HistoryFile.h"
#include "ui/windows/DetectSearch.h"
#include "ui/models/HistoryDocument.h"
#include "ui/files/HistoryFiles.h"
#include "ui/platform/MessageBoxes.h"
#include "ui/texts/MessageText.h"
#include "ui/texts/WriteOutcomeText.h"
#include "ui/files/UserDataFolder.h"
#include "ui/platform/Announcer.h"
#include "ui/platform/VisualStyle.h"
#include "ui/windows/WindowPlacement.h"
#include "ui/windows/WriteDriver.h"

namespace {

constexpr int kClientWidth = 337;
constexpr int kClientHeight = 400;
constexpr int kTopBandHeight = 41;
constexpr int kBottomBandHeight = 36;
constexpr int kProgressHeight = 14;
constexpr int kAddressFontPixels = 13;  // Tahoma 10 pt

// Whether a write got as far as a request to the head unit: its address is the car's.
bool ReachedTheHeadUnit(const TWriteState& state) {
  return state.erased || state.eraseSent || state.sending.has_value() ||
         std::any_of(state.fates.begin(), state.fates.end(),
                     [](TEntryFate fate) { return fate != TEntryFate::NotSent; });
}

}  // namespace

TFConnect::TFConnect(QWidget* owner, const THistoryDocument& document, TConnectOptions options)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), document_(document), options_(std::move(options)) {
  setObjectName(QStringLiteral("TFConnect"));
  setWindowTitle(tr("ENET Connection"));
  setFixedSize(kClientWidth, kClientHeight);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(0, 0, kClientWidth, kTopBandHeight);
  edtGWIP = new QLineEdit(GroupBox1);
  edtGWIP->setObjectName(QStringLiteral("edtGWIP"));
  edtGWIP->setPlaceholderText(tr("CAR/ZGW/FEM/BDC IP"));
  edtGWIP->setFont(WindowFont(kAddressFontPixels, true));
  edtGWIP->setGeometry(8, 8, 201, 25);
  edtGWIP->setText(options_.gatewayAddress);
  // The address has no label of its own, only its cue text, which a screen reader does not take
  // for a name.
  edtGWIP->setAccessibleName(tr("Gateway address"));
  edtGWIP->setAccessibleDescription(
      tr("The IP address of the car's gateway (ZGW, FEM or BDC); Enter starts the write"));
  btnDetect = new QPushButton(tr("DETECT"), GroupBox1);
  btnDetect->setObjectName(QStringLiteral("btnDetect"));
  btnDetect->setGeometry(kClientWidth - 8 - 66, 8, 66, 25);
  btnDetect->setAccessibleDescription(tr("Finds the car's gateway on the local networks"));

  mmoENET = new QPlainTextEdit(this);
  mmoENET->setObjectName(QStringLiteral("mmoENET"));
  mmoENET->setReadOnly(true);
  // Long lines (an ERR line with the car's answer) wrap at word boundaries, so every line shows
  // whole and every block starts at the left.
  mmoENET->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mmoENET->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  mmoENET->setGeometry(0, kTopBandHeight, kClientWidth, kClientHeight - kTopBandHeight - kBottomBandHeight);
  mmoENET->setAccessibleName(tr("ENET log"));
  // The caret moves with the arrow keys, so a screen reader reads the log line by line.
  mmoENET->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  prgWrite = new QProgressBar(this);
  prgWrite->setObjectName(QStringLiteral("prgWrite"));
  prgWrite->setTextVisible(true);
  prgWrite->setGeometry(0, kClientHeight - kBottomBandHeight - kProgressHeight, kClientWidth, kProgressHeight);
  prgWrite->hide();
  prgWrite->setAccessibleName(tr("Entries written"));

  grp1 = new QGroupBox(this);
  grp1->setObjectName(QStringLiteral("grp1"));
  grp1->setGeometry(0, kClientHeight - kBottomBandHeight, kClientWidth, kBottomBandHeight);
  btnStart = new QPushButton(tr("Start"), grp1);
  btnStart->setObjectName(QStringLiteral("btnStart"));
  btnStart->setGeometry(8, 6, 75, 25);
  btnStart->setAccessibleDescription(tr("Writes the whole history into the car's head unit; while it runs, stops it"));
  chkErase = new QCheckBox(tr("Erase old service data"), grp1);
  chkErase->setObjectName(QStringLiteral("chkErase"));
  chkErase->setChecked(true);
  chkErase->setGeometry(92, 8, 160, 21);
  btnClose = new QPushButton(tr("Close"), grp1);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setGeometry(kClientWidth - 8 - 75, 6, 75, 25);
  // Enter presses the button that has the keyboard, as in a dialog (a window is no dialog to Qt).
  for (QPushButton* button : {btnDetect, btnStart, btnClose}) button->setAutoDefault(true);

  // Tab follows the window as it reads, from top to bottom and left to right: the address,
  // "DETECT", the log, "Start", the erase choice, "Close".
  setTabOrder(edtGWIP, btnDetect);
  setTabOrder(btnDetect, mmoENET);
  setTabOrder(mmoENET, btnStart);
  setTabOrder(btnStart, chkErase);
  setTabOrder(chkErase, btnClose);
  announcer_ = new TAnnouncer(this);

  connect(btnStart, &QPushButton::clicked, this, &TFConnect::btnStartClick);
  connect(btnClose, &QPushButton::clicked, this, &TFConnect::btnCloseClick);
  connect(btnDetect, &QPushButton::clicked, this, &TFConnect::btnDetectClick);
  // Enter in the address is "Start" (never "Stop": a write that runs goes on).
  connect(edtGWIP, &QLineEdit::returnPressed, this, [this] {
    if (!writing_) btnStart->click();
  });
  // The log's context menu: besides copying, the log as text and the last write's frames as a trace.
  SaveLog1 = new QAction(tr("Save log..."), this);
  SaveLog1->setObjectName(QStringLiteral("SaveLog1"));
  SaveTrace1 = new QAction(tr("Save trace..."), this);
  SaveTrace1->setObjectName(QStringLiteral("SaveTrace1"));
  SaveTrace1->setEnabled(false);
  connect(SaveLog1, &QAction::triggered, this, &TFConnect::SaveLogClick);
  connect(SaveTrace1, &QAction::triggered, this, &TFConnect::SaveTraceClick);
  mmoENET->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mmoENET, &QWidget::customContextMenuRequested, this, &TFConnect::ShowLogMenu);

  // "DETECT": a found gateway fills the address; nothing found for a while, the log says what to check.
  detect_ = new TDetectSearch(options_.interfaces, options_.detectRepeat, options_.detectHintAfter,
                              options_.detectLinger, this);
  connect(detect_, &TDetectSearch::Found, this, &TFConnect::udp1DataIn);
  // Another car on the same network: listed, so that nobody writes to the wrong one unknowingly.
  connect(detect_, &TDetectSearch::AlsoFound, this, [this](const TGatewayAnswer& gateway) {
    for (const TMessageLine& line : FoundLines(gateway)) AppendLog(MessageText(line));
  });
  connect(detect_, &TDetectSearch::Ended, this, [this](const std::vector<TGatewayAnswer>& found) {
    if (const TMessageLine several = SeveralFoundLine(found); !several.empty()) AppendLog(MessageText(several));
  });
  connect(detect_, &TDetectSearch::SendFailed, this,
          [](const TMessageLine& problem) { ShowErrorReport(MessageText(problem)); });
  connect(detect_, &TDetectSearch::NothingAnsweredYet, this, [this] {
    AppendLog(MessageText(NoGatewayYetLine()));
    AppendLog(QString());
    announcer_->Announce(MessageText(NoGatewayYetLine()));
  });

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("CloseShortcut"));
  connect(escape, &QShortcut::activated, this, &TFConnect::btnCloseClick);
  FormCreate();
}

TFConnect::~TFConnect() = default;

void TFConnect::FormCreate() {
  session_ = std::make_unique<TEnetSession>(options_.timings);
  session_->EnetInit();
  writer_ = std::make_unique<TWriteDriver>(*session_, document_);
}

void TFConnect::AppendLog(const QString& line) {
  mmoENET->appendPlainText(line);
  mmoENET->verticalScrollBar()->setValue(mmoENET->verticalScrollBar()->maximum());
}

void TFConnect::SetWriting(bool writing) {
  writing_ = writing;
  btnStart->setText(writing ? tr("Stop") : tr("Start"));
  btnDetect->setEnabled(!writing);
}

void TFConnect::ShowProgress(TProgressState state, int written, int total) {
  // The bar stays below the log from "Start" until the next "Start" or "DETECT": first how far the
  // write is, then full, in the colour of its outcome. A failed write keeps its value (the entries
  // that went) and is painted full by the style sheet: a screen reader says a bar's value as it
  // changes, and "100 percent" would be heard as success before the words of the error.
  const bool shown = state != TProgressState::Hidden;
  mmoENET->setFixedHeight(kClientHeight - kTopBandHeight - kBottomBandHeight - (shown ? kProgressHeight : 0));
  prgWrite->setVisible(shown);
  prgWrite->setRange(0, std::max(total, 1));
  switch (state) {
    case TProgressState::Hidden:
    case TProgressState::Running:
      prgWrite->setValue(written);
      prgWrite->setFormat(tr("%1 of %2").arg(written).arg(total));
      prgWrite->setProperty("outcome", QString());
      prgWrite->setAccessibleDescription(QString());
      break;
    case TProgressState::Complete:
    case TProgressState::Failed:
      prgWrite->setValue(state == TProgressState::Complete ? prgWrite->maximum() : written);
      prgWrite->setFormat(state == TProgressState::Complete ? tr("Complete: %1 of %2 written").arg(written).arg(total)
                                                            : tr("Error: see the log"));
      prgWrite->setProperty("outcome",
                            state == TProgressState::Complete ? QStringLiteral("complete") : QStringLiteral("error"));
      break;
  }
  // The style sheet colours the bar by its outcome.
  prgWrite->style()->unpolish(prgWrite);
  prgWrite->style()->polish(prgWrite);
}

void TFConnect::btnStartClick() {
  if (writing_) {
    StopWrite();
    return;
  }
  RunWrite();
}

void TFConnect::StopWrite() { writer_->Stop(); }

QString TFConnect::HeldIfStoppedNowText() const { return MessageText(HeldIfStoppedNow(writer_->State())); }

QString TFConnect::WriteLogFolder() const {
  if (!options_.writeLogFolder.isEmpty()) return options_.writeLogFolder;
  return QDir(UserDataFolder()).filePath(QStringLiteral("write-logs"));
}

void TFConnect::RunWrite() {
  // What "DETECT" found is told whole before the write's block begins.
  detect_->EndLinger();
  // The write works on a copy of the list taken now, on a thread of its own, over the window's
  // session; "DETECT" stays disabled until it ends, so that nothing reaches into its connection.
  // "Start" turns into "Stop" meanwhile.
  TWriteRequest request;
  request.host = edtGWIP->text();
  request.port = options_.gatewayPort;
  request.erase = chkErase->isChecked();
  request.vin = edtGWIP->text() == foundAddress_ ? foundVin_ : QString();
  request.writeLogFolder = WriteLogFolder();
  TWriteView view;
  view.started = [this] {
    SaveTrace1->setEnabled(false);
    SetWriting(true);
  };
  // This write's lines, for the outcome's words; the write's calls come one after the other on this
  // thread, and finished is the last of them.
  auto block = std::make_shared<QStringList>();
  view.log = [this, block](const QString& line) {
    AppendLog(line);
    *block << line;
  };
  view.progress = [this](int written, int total) { ShowProgress(TProgressState::Running, written, total); };
  view.waiting = [this](const QString& text) { prgWrite->setFormat(text); };
  view.finished = [this, block, host = request.host](bool complete) {
    SetWriting(false);
    SaveTrace1->setEnabled(true);
    if (ReachedTheHeadUnit(writer_->State())) emit WroteTo(host);
    ShowProgress(complete ? TProgressState::Complete : TProgressState::Failed, writer_->Written(), writer_->Total());
    // The outcome in words, where the bar shows only its colour and a short text; and said at once.
    const QString outcomeText = WriteOutcomeText(complete, writer_->Written(), writer_->Total(), *block);
    prgWrite->setAccessibleDescription(outcomeText);
    announcer_->Announce(outcomeText);
    emit WriteFinished(complete);
  };
  writer_->Start(request, view);
}

void TFConnect::btnCloseClick() { hide(); }

void TFConnect::btnDetectClick() {
  if (writing_) return;  // the session is the write's until it ends
  session_->EnetInit();
  edtGWIP->clear();
  mmoENET->clear();
  ShowProgress(TProgressState::Hidden, 0, 0);
  AppendLog(tr("Auto detecting..."));
  AppendLog(QString());
  if (const std::optional<TMessageLine> failed = detect_->Start()) ShowErrorReport(MessageText(*failed));
}

void TFConnect::udp1DataIn(const TGatewayAnswer& gateway) {
  edtGWIP->setText(QString::fromStdString(gateway.address));
  foundAddress_ = edtGWIP->text();
  const bool vinReported = gateway.vin != kVinNotReported;
  foundVin_ = vinReported ? QString::fromStdString(gateway.vin) : QString();
  QStringList found;
  for (const TMessageLine& line : FoundLines(gateway)) found << MessageText(line);
  for (const QString& line : found) AppendLog(line);
  announcer_->Announce(found.join(QLatin1Char(' ')).trimmed());
  emit GatewayFound(foundVin_, foundAddress_);
}

void TFConnect::ShowLogMenu(const QPoint& at) {
  QMenu* menu = mmoENET->createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addSeparator();
  menu->addAction(SaveLog1);
  menu->addAction(SaveTrace1);
  menu->popup(mmoENET->viewport()->mapToGlobal(at));
}

void TFConnect::SaveLogClick() {
  const QString path =
      AskSavePath(this, QStringLiteral("SaveLog"), tr("Save the ENET log"), tr("Text (*.txt)"), QStringLiteral("txt"));
  if (path.isEmpty()) return;
  const QByteArray text = mmoENET->toPlainText().toUtf8() + '\n';
  if (const std::optional<TMessageLine> problem = SaveFileAtomically(
          QFile::encodeName(path).toStdString(),
          std::span(reinterpret_cast<const uint8_t*>(text.constData()), static_cast<std::size_t>(text.size())))) {
    ShowErrorReport(MessageText(*problem));
  }
}

void TFConnect::SaveTraceClick() {
  const QString path = AskSavePath(this, QStringLiteral("SaveTrace"), tr("Save the trace of the last write"),
                                   tr("pcap trace for Wireshark (*.pcap)"), QStringLiteral("pcap"));
  if (path.isEmpty()) return;
  if (const std::optional<TMessageLine> problem =
          SaveFileAtomically(QFile::encodeName(path).toStdString(), writer_->LastTrace())) {
    ShowErrorReport(MessageText(*problem));
  }
}
