#pragma once
// The program folder (the folder of the executable) and the folder for new documents.
#include <string>

namespace yxsd {

// Set once at start from the executable's path; tests point it at a folder of their own.
void set_program_folder(const std::string& folder);
const std::string& program_folder();

// The program folder joined with a file name, with no doubled separator at the root.
std::string program_file_path(const std::string& file_name);

// Per-user folder under the system's temporary folder where new workbooks and drawings go;
// created on first use. Tests may point it elsewhere.
void set_documents_folder(const std::string& folder);
std::string documents_folder();

// The first "<stem>N<extension>" (N counting up from 1 through the process) that does not
// exist yet in the documents folder, made there as an empty file for the caller to write.
std::string next_document_path(const std::string& stem, const std::string& extension);

}  // namespace yxsd
