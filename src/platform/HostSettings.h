#pragma once
#include <QString>

// Host names of the maker's servers and of outside sites, and the few fixed
// values that belong with them, read from the settings file in the program
// folder. Without a settings file every value is empty and nothing is fetched.
namespace HostSettings {

// The settings file's name in the program folder.
inline constexpr const char *FileName = "settings.ini";

// Reads the settings file of the given program folder (with trailing separator).
void Load(const QString &programFolder);

// The raw value of a key of the [Hosts] section; empty when unset.
QString Value(const QString &key);

// A host as a base address without trailing slash: a value that already holds
// a scheme is the whole base address, a bare host name becomes "http://www." + host.
// Empty when the value is empty.
QString BaseAddress(const QString &hostOrAddress);

// BaseAddress(Value(key)).
QString HostBase(const QString &key);

// Lets tests set a value without a file.
void SetValue(const QString &key, const QString &value);

} // namespace HostSettings
