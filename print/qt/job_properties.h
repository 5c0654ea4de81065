// The job properties of a queue (its paper size, orientation and margins)
// as the text the printing records carry them in (PrintQueueInfo::
// driver_data): "size=W,H;orientation=portrait|landscape;margins=L,T,R,B",
// all in points.
#pragma once

#include <QPageLayout>

#include <optional>
#include <string>
#include <string_view>

namespace vyx {

std::string EncodeJobProperties(const QPageLayout& layout);

// nullopt when the text is not such a record or describes no usable page.
std::optional<QPageLayout> DecodeJobProperties(std::string_view text);

// The properties a queue starts with: its default paper (A4 where the
// locale measures in metres, else Letter, when the printer names none),
// portrait, half an inch of margin all round.
QPageLayout DefaultJobLayout(const QPageSize& printer_default = QPageSize());

}  // namespace vyx
