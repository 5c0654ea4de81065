// Test helpers for printing to PDF: the application object the Qt printing
// backend needs (offscreen), and the text of a PDF as `pdftotext -layout`
// reads it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vyx::testing {

// Makes a QGuiApplication on the offscreen platform unless one exists.
void EnsureGuiApplication();

// The pages of the PDF, each as its lines (trailing blanks and trailing
// empty lines dropped). With char_width (points) the text is read as
// fixed-pitch text of that width, so that every character keeps its
// column, and the indentation all lines share (the page margin) is
// dropped. No pages when pdftotext cannot read it.
std::vector<std::vector<std::string>> PdfPages(const std::string& pdf_path, double char_width = 0);

// The advance width, in points, of a character of the typewriter font
// ("Courier") at this size.
double TypewriterCharWidth(int points);

// The number of pages the PDF declares (pdfinfo); -1 when unreadable.
int PdfPageCount(const std::string& pdf_path);

// Width and height of its pages in points (pdfinfo); 0 x 0 when unreadable.
std::pair<double, double> PdfPageSize(const std::string& pdf_path);

}  // namespace vyx::testing
