/*
 * Turns a typed name into a path and writes the composed lines there, reporting a failure through
 * the platform.
 */
#include "printing/PrintExport.h"

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"

namespace snedar {

std::string exportPath(const std::string& appFolder, const std::string& typedName) {
    // For example, "list" becomes list.txt in the application folder, while "out/list" is used
    // unchanged, without an added extension.
    if (typedName.find('/') != std::string::npos)
        return typedName;
    return appFolder + "/" + typedName + ".txt";
}

ExportResult exportComposed(const std::string& appFolder, const std::string& typedName,
                            const std::vector<std::string>& lines, const Platform& platform) {
    ExportResult result;
    result.path = exportPath(appFolder, typedName);
    const auto written = atomicWriteLines(result.path, lines);
    result.ok = written.ok;
    if (!written.ok)
        platform.message(cp1251("Не удается создать файл \"" + result.path + "\""));
    return result;
}

} // namespace snedar
