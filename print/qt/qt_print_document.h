// A document drawn with QPainter: into a PDF file (written beside the
// target under a temporary name and renamed over it when the document
// ends, so that a failed print never leaves half a file or spoils an old
// one), or onto a system printer. Positions and sizes are in twips; the
// painter is scaled so that the device's resolution does not matter.
#pragma once

#include <QPageLayout>

#include <expected>
#include <memory>

#include "print/print_backend.h"

namespace vyx {

std::expected<std::unique_ptr<PrintDocument>, DeviceError> OpenPdfDocument(const DocumentOpen& open,
                                                                          const QPageLayout& layout);
std::expected<std::unique_ptr<PrintDocument>, DeviceError> OpenPrinterDocument(const DocumentOpen& open,
                                                                              const QPageLayout& layout);

}  // namespace vyx
