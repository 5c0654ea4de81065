// A printing system for the engine's tests: queues and devices as the test
// sets them, and documents on a page of fixed geometry whose font gives
// every character the same width. Each page is kept as the lines of text
// a reader would see (character columns and line rows from the positions
// the engine chose), so that tests compare pages as text.
#pragma once

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "print/print_backend.h"
#include "print/text_units.h"

namespace vyx::testing {

struct FakeGeometry {
  int32_t page_width = 200;   // 19 characters fit (x + width must stay below the width)
  int32_t page_height = 200;  // 10 lines
  double char_width = 10;
  double baseline_extent = 18;
  double leading = 2;         // line height 20
  std::map<char32_t, double> wide;  // characters of another width
};

// What happened to one document.
struct FakeDocumentLog {
  DocumentOpen open;
  PrintFont font;
  std::vector<std::vector<std::string>> pages{1};  // pages of lines
  std::atomic<int> draws{0};  // read by tests while a print thread draws
  bool ended = false;
  bool aborted = false;
};

class FakeDocument final : public PrintDocument {
 public:
  FakeDocument(const FakeGeometry& g, std::shared_ptr<FakeDocumentLog> log,
               std::optional<DeviceError> font_error, std::optional<DeviceError> end_error)
      : g_(g), log_(std::move(log)), font_error_(std::move(font_error)), end_error_(std::move(end_error)) {}

  std::optional<DeviceError> StartDoc() override { return std::nullopt; }
  int32_t PageWidth() const override { return g_.page_width; }
  int32_t PageHeight() const override { return g_.page_height; }
  std::expected<PrintFontMetrics, DeviceError> SelectFont(const PrintFont& font) override {
    log_->font = font;
    if (font_error_) return std::unexpected(*font_error_);
    return PrintFontMetrics{g_.baseline_extent, g_.leading, g_.char_width};
  }
  double CharWidth(char32_t c) override {
    if (auto it = g_.wide.find(c); it != g_.wide.end()) return it->second;
    return c < 32 || c == 127 ? 0 : g_.char_width;
  }
  std::optional<DeviceError> DrawText(double x, double y, std::u32string_view text) override {
    ++log_->draws;
    const double line_height = g_.baseline_extent + g_.leading;
    const auto row = static_cast<std::size_t>(std::lround((g_.page_height - line_height - y) / line_height));
    auto& lines = log_->pages.back();
    if (lines.size() <= row) lines.resize(row + 1);
    for (char32_t c : text) {
      // Columns in characters; a multibyte character takes one column.
      std::u32string& line = Row(row);
      const auto col = static_cast<std::size_t>(std::lround(x / g_.char_width));
      if (line.size() <= col) line.resize(col + 1, U' ');
      line[col] = c;
      x += CharWidth(c);
    }
    Store(row);
    return std::nullopt;
  }
  std::optional<DeviceError> NewFrame() override {
    log_->pages.emplace_back();
    rows_.clear();
    return std::nullopt;
  }
  std::optional<DeviceError> EndDoc() override {
    if (end_error_) return end_error_;
    log_->ended = true;
    return std::nullopt;
  }
  void AbortDoc() override { log_->aborted = true; }

 private:
  std::u32string& Row(std::size_t row) {
    if (rows_.size() <= row) rows_.resize(row + 1);
    return rows_[row];
  }
  void Store(std::size_t row) {
    std::string text;
    for (char32_t c : rows_[row]) text += UnitText(c);
    log_->pages.back()[row] = text;
  }

  FakeGeometry g_;
  std::shared_ptr<FakeDocumentLog> log_;
  std::vector<std::u32string> rows_;
  std::optional<DeviceError> font_error_, end_error_;
};

class FakeBackend final : public PrintBackend {
 public:
  FakeBackend() {
    queues.push_back({"LPT1Q", "Laser on LPT1", "LASER", "LASERJET.HP LaserJet 4", "PMPRINT", "props"});
    devices.push_back({"LASER", "LPT1", "LASERJET"});
  }

  std::vector<PrintQueueInfo> Queues() override { return queues; }
  std::vector<PrintDeviceInfo> Devices() override { return devices; }
  std::string DefaultQueue() override { return default_queue; }
  std::optional<PrintQueueInfo> QueryQueue(std::string_view name) override {
    for (const auto& q : queues) {
      if (q.name == name) return q;
    }
    return std::nullopt;
  }
  std::expected<std::string, DeviceError> QueryJobProperties(const PrintQueueInfo& queue) override {
    if (job_properties_error) return std::unexpected(*job_properties_error);
    return queue.driver_data;
  }
  std::expected<std::unique_ptr<PrintDocument>, DeviceError> OpenDocument(const DocumentOpen& open) override {
    std::lock_guard lock(mutex_);
    if (open_error) return std::unexpected(*open_error);
    auto log = std::make_shared<FakeDocumentLog>();
    log->open = open;
    documents.push_back(log);
    return std::make_unique<FakeDocument>(geometry, log, font_error, end_error);
  }

  // The last document's log.
  FakeDocumentLog& last() {
    std::lock_guard lock(mutex_);
    return *documents.back();
  }
  std::size_t document_count() {
    std::lock_guard lock(mutex_);
    return documents.size();
  }

  std::vector<PrintQueueInfo> queues;
  std::vector<PrintDeviceInfo> devices;
  std::string default_queue = "LPT1Q;";
  FakeGeometry geometry;
  std::optional<DeviceError> open_error, font_error, end_error, job_properties_error;
  std::vector<std::shared_ptr<FakeDocumentLog>> documents;

 private:
  std::mutex mutex_;
};

}  // namespace vyx::testing
