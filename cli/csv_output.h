// --format csv: the results of a finished search as CSV (RFC 4180 quoting,
// one record a line ended by a line feed) on standard output: a header, then
// one "file" row per found file (or directory: its type column tells), each followed by one "occurrence" row per
// occurrence of a text string in it. Fields are the bytes the output list
// keeps (a name that is not valid UTF-8 stays as it is); a field holding a
// comma, a double quote, a carriage return or a line feed is quoted. A
// field beginning with "=", "+", "-", "@", a tab or a carriage return (a
// found line can) gets a leading "'", so that a spreadsheet never takes a
// file's contents for a formula.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vyx {

class SearchSession;

// The header row's field names, in order.
inline constexpr std::string_view kCsvHeader =
    "record,index,dos_name,host_path,type,size,allocated,write,access,creation,duplicate_group,string,line,offset,"
    "found_line";

// field as a CSV field: behind a "'" when it begins like a formula, and
// quoted (with doubled quotes) when it needs to be.
std::string CsvField(std::string_view field);

// The header and the rows for the session's finished search, to out.
void WriteCsvResults(const SearchSession& session, std::FILE* out);

}  // namespace vyx
