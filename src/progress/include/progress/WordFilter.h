// WordFilter: masks listed words, in any letter case, in text typed by players.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

class WordFilter : public cb::Behaviour {
  public:
    // Set when a filter is created and never cleared while it lives; callers that find none use
    // the text unchanged. Cleared on destruction only so that it never points at a dead filter.
    static inline WordFilter* mInstance = nullptr;

    // Set in the scene: the words, separated by "@".
    std::string WF_DirtyWordStr;
    // Split from WF_DirtyWordStr once, when the component starts; later changes of the text have
    // no effect. Empty entries are kept here and skipped when filtering.
    std::vector<std::string> WF_DirtyWordList;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Every listed word, applied in list order, becomes "***".
    std::string FilterString(std::string_view orStr) const;
    // strSource with every occurrence of strRe (letter case ignored) replaced by strTo. The text
    // between matches keeps its case and the inserted strTo is not searched again. Every letter of
    // the UTF-8 text is case-folded for the comparison (Unicode simple folding), not A-Z alone.
    static std::string MyReplace(std::string_view strSource, std::string_view strRe, std::string_view strTo);

    static void Register();
};
