#include "common/scriptedui.h"

namespace ostrivane::testing {

using namespace ostrivane::platform;

namespace {

template <class T>
T takeFront(std::deque<T>& q, T fallback) {
  if (q.empty()) return fallback;
  T v = q.front();
  q.pop_front();
  return v;
}

}  // namespace

ScriptedUi::ScriptedUi() { setUi(this); }
ScriptedUi::~ScriptedUi() {
  if (&ui() == this) setUi(nullptr);
}

QStringList ScriptedUi::messages() const {
  QStringList out;
  for (const Shown& s : shown)
    if (s.what == Shown::Message || s.what == Shown::Error) out.append(s.text);
  return out;
}

void ScriptedUi::clear() {
  shown.clear();
  fileRequests.clear();
}

int ScriptedUi::message(MessageKind kind, const QString& text) {
  shown.append({Shown::Message, kind, text});
  const int first = kind == MessageKind::YesNoCancel ? ModalResult::Yes : ModalResult::Ok;
  return takeFront(messageAnswers, first);
}

void ScriptedUi::errorBox(const QString& text) { shown.append({Shown::Error, MessageKind::Ok, text}); }

std::optional<QString> ScriptedUi::fileDialog(const FileDialogRequest& request) {
  shown.append({Shown::File, MessageKind::Ok, request.title});
  fileRequests.append(request);
  return takeFront<std::optional<QString>>(fileAnswers, std::nullopt);
}

std::optional<QStringList> ScriptedUi::filesDialog(const FileDialogRequest& request) {
  shown.append({Shown::File, MessageKind::Ok, request.title});
  fileRequests.append(request);
  return takeFront<std::optional<QStringList>>(filesAnswers, std::nullopt);
}

std::optional<quint32> ScriptedUi::colourDialog(quint32) {
  shown.append({Shown::Colour, MessageKind::Ok, QString()});
  return takeFront<std::optional<quint32>>(colourAnswers, std::nullopt);
}

std::optional<QFont> ScriptedUi::fontDialog(const QFont&) {
  shown.append({Shown::Font, MessageKind::Ok, QString()});
  return takeFront<std::optional<QFont>>(fontAnswers, std::nullopt);
}

bool ScriptedUi::printDialog(QPrinter&) {
  shown.append({Shown::Print, MessageKind::Ok, QString()});
  return takeFront(printAnswers, false);
}

std::optional<QString> ScriptedUi::folderDialog(const QString& title, const QString&) {
  shown.append({Shown::Folder, MessageKind::Ok, title});
  return takeFront<std::optional<QString>>(folderAnswers, std::nullopt);
}

void ScriptedUi::setBusy(bool busy) {
  busyDepth += busy ? 1 : -1;
  if (busy) ++busyCount;
}

}  // namespace ostrivane::testing
