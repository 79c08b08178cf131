#pragma once
// The save file. Stand-in: writing and reading are filled in by a later change.
class SaveDataManager {
public:
    static void Save() {}
    static void Load() {}
};
