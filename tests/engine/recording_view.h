// A play-field view for tests: records every call in order and keeps the marks.
#pragma once

#include "engine/view.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace boxnaut::testing {

class TRecordingView : public TView {
public:
    struct Phase {
        bool DrawPlayer = false;
        std::vector<TSpriteSpec> Sprites;
        int Duration = 0;
        bool NewArea = false;
        bool JoinArea = false;
        std::string Grid; // the level's bytes when the phase started, flags included
        TViewArea AreaIn; // the area the engine handed in
    };

    std::vector<std::string> Calls;
    std::vector<Phase> Phases;
    std::set<std::pair<int, int>> Marks;
    TLevel* ShownLevel = nullptr;
    uint8_t Dir = 0;
    // Runs inside PlayAnimation, as window messages would.
    std::function<void()> DuringAnimation;

    void SetLevel(TLevel* level, bool redraw) override {
        ShownLevel = level;
        Calls.push_back(redraw ? "SetLevel redraw" : "SetLevel");
    }
    void SetPlayerDir(uint8_t dir) override {
        Dir = dir;
        Calls.push_back("SetPlayerDir " + std::to_string(dir));
    }
    uint8_t PlayerDir() const override { return Dir; }
    void ClearMarks() override {
        Marks.clear();
        Calls.push_back("ClearMarks");
    }
    void SetMark(int x, int y) override {
        Marks.insert({x, y});
        Calls.push_back("SetMark " + std::to_string(x) + " " + std::to_string(y));
    }
    void ResetMark(int x, int y) override {
        Marks.erase({x, y});
        Calls.push_back("ResetMark " + std::to_string(x) + " " + std::to_string(y));
    }
    bool IsMarked(int x, int y) const override { return Marks.count({x, y}) > 0; }
    void DrawChanges() override { Calls.push_back("DrawChanges"); }
    void DrawChangesNoPlayer() override { Calls.push_back("DrawChangesNoPlayer"); }
    void PlayAnimation(bool drawPlayer, const std::vector<TSpriteSpec>& sprites, int duration,
                       bool newArea, TViewArea& area, bool joinArea) override {
        Phase phase{drawPlayer, sprites, duration, newArea, joinArea, {}, area};
        if (ShownLevel) phase.Grid.assign(ShownLevel->Data.begin(), ShownLevel->Data.end());
        Phases.push_back(phase);
        Calls.push_back(std::string("PlayAnimation ") + (newArea ? "new" : "join"));
        // A new area stands for the squares of this phase; the next phase must get it back.
        if (newArea) area = TViewArea{10, 20, 30, 40};
        if (DuringAnimation) DuringAnimation();
    }

    // The calls without the mark traffic, which most tests do not care about.
    std::vector<std::string> MainCalls() const {
        std::vector<std::string> out;
        for (const std::string& c : Calls)
            if (c.rfind("ClearMarks", 0) != 0 && c.rfind("SetMark", 0) != 0 &&
                c.rfind("ResetMark", 0) != 0)
                out.push_back(c);
        return out;
    }
    void Forget() {
        Calls.clear();
        Phases.clear();
    }
};

} // namespace boxnaut::testing
