// The printing module libVYXPRINT.so (see print/print_module.h): makes the
// Qt printing backend for a program without a window, with an application
// object of its own when the program has none.
#include <QGuiApplication>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "print/qt/qt_print_backend.h"

namespace {

// A program without a window shows none of the toolkit's own notes (such
// as the missing runtime directory of the offscreen platform); its errors
// still go to standard error.
void ConsoleMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The backend with the application object it needed; both go together.
class ModuleBackend final : public vyx::PrintBackend {
 public:
  ModuleBackend() {
    if (!QCoreApplication::instance()) {
      // No display is needed to print: without a platform named, none is used.
      if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      qInstallMessageHandler(ConsoleMessages);
      // The application object sets the locale from the environment; the
      // program's own texts keep the locale they had.
      const std::string locale = std::setlocale(LC_ALL, nullptr);
      app_ = std::make_unique<QGuiApplication>(argc_, argv_);
      std::setlocale(LC_ALL, locale.c_str());
    }
  }

  std::vector<vyx::PrintQueueInfo> Queues() override { return backend_.Queues(); }
  std::vector<vyx::PrintDeviceInfo> Devices() override { return backend_.Devices(); }
  std::string DefaultQueue() override { return backend_.DefaultQueue(); }
  std::optional<vyx::PrintQueueInfo> QueryQueue(std::string_view name) override { return backend_.QueryQueue(name); }
  std::expected<std::string, vyx::DeviceError> QueryJobProperties(const vyx::PrintQueueInfo& queue) override {
    return backend_.QueryJobProperties(queue);
  }
  std::expected<std::unique_ptr<vyx::PrintDocument>, vyx::DeviceError> OpenDocument(
      const vyx::DocumentOpen& open) override {
    return backend_.OpenDocument(open);
  }

 private:
  int argc_ = 1;
  char arg0_[8] = "vyxcli";
  char* argv_[2] = {arg0_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
  vyx::QtPrintBackend backend_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) vyx::PrintBackend* VyxCreatePrintBackend() {
  return new ModuleBackend();
}
