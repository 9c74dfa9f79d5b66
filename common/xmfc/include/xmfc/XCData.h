#pragma once
// The description of one file dialog, filled by a frame's hook: flags, the
// filter ("desc|pattern|"), default extension, initial file name and folder,
// and whether the file is opened in binary mode.

#include <cstdint>
#include <string>

// Flags of the classic common file dialog that the file dialogs honour.
inline constexpr uint32_t kOfnOverwritePrompt = 0x2;
inline constexpr uint32_t kOfnHideReadOnly = 0x4;
inline constexpr uint32_t kOfnNoChangeDir = 0x8;
inline constexpr uint32_t kOfnAllowMultiSelect = 0x200;
inline constexpr uint32_t kOfnPathMustExist = 0x800;
inline constexpr uint32_t kOfnFileMustExist = 0x1000;

class XCData {
 public:
  uint32_t flags = 0;
  bool binary = false;

  void SetFilter(const std::string& text) { filter = text; }
  void SetDefaultExtension(const std::string& text) { defaultExtension = text; }
  void SetFileName(const std::string& text) { fileName = text; }
  void SetFolder(const std::string& text) { folder = text; }

  const std::string& Filter() const { return filter; }
  const std::string& DefaultExtension() const { return defaultExtension; }
  const std::string& FileName() const { return fileName; }
  const std::string& Folder() const { return folder; }

 private:
  std::string filter;
  std::string defaultExtension;
  std::string fileName;
  std::string folder;
};
