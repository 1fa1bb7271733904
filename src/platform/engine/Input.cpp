// Input: reading and injecting keys, mouse, named axes and buttons, and touches.
#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "WorldState.h"

namespace cb {

namespace {
// Looked up afresh on each call, so reading and injecting both act on whichever state is current.
detail::InputState& In() {
    return detail::Current().input;
}

struct KeyName {
    KeyCode key;
    std::string_view name;
};

// The order matters to KeyCodeName, which takes the first entry for a key. The aliases therefore
// follow the main names: "enter" and "return" both parse to Return, but Return is written as
// "return".
constexpr std::array<KeyName, 25> kNamedKeys{{
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Delete, "delete"},
    {KeyCode::LeftShift, "leftshift"},
    {KeyCode::RightShift, "rightshift"},
    {KeyCode::LeftControl, "leftcontrol"},
    {KeyCode::RightControl, "rightcontrol"},
    {KeyCode::LeftAlt, "leftalt"},
    {KeyCode::RightAlt, "rightalt"},
    {KeyCode::UpArrow, "uparrow"},
    {KeyCode::DownArrow, "downarrow"},
    {KeyCode::LeftArrow, "leftarrow"},
    {KeyCode::RightArrow, "rightarrow"},
    {KeyCode::Mouse0, "mouse0"},
    {KeyCode::Mouse1, "mouse1"},
    {KeyCode::Mouse2, "mouse2"},
    {KeyCode::Return, "enter"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::None, "none"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is required: tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Records an edge when the state really changes, so repeated press events for a held key do not
// add new downs. A key pressed and released before the sets are cleared ends up in both down and
// up but not in held, and a quick tap is not lost.
void Press(std::set<KeyCode>& held, std::set<KeyCode>& down, std::set<KeyCode>& up, KeyCode k, bool isDown) {
    bool was = held.count(k) != 0;
    if (isDown && !was) {
        held.insert(k);
        down.insert(k);
    } else if (!isDown && was) {
        held.erase(k);
        up.insert(k);
    }
}

// Finished touches may still be in the list, so they are skipped; the same finger can then begin a
// new touch beside its old one. The pointer goes into the vector and is invalid after the next
// push_back.
Touch* FindTouch(int fingerId) {
    for (Touch& t : In().touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}
}  // namespace

// Letters, digits and function keys are computed as offsets from the first key of their group,
// which relies on those enum values being consecutive. "7" and "alpha7" both give Alpha0 + 7;
// everything else goes to the table.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string n = Lower(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    if (n.size() == 6 && n.starts_with("alpha") && n[5] >= '0' && n[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[5] - '0'));
    if ((n.size() == 2 || n.size() == 3) && n[0] == 'f') {
        int f = std::atoi(n.c_str() + 1);
        // The range check turns away "f0" and "f13", which then match nothing in the table and
        // give nullopt. A lone "f" was already taken as a letter.
        if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
    }
    for (const KeyName& k : kNamedKeys)
        if (k.name == n) return k.key;
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    // The returned view points into these strings, so they are static and outlive the call; each
    // array is built once.
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> a;
        for (int i = 0; i < 26; ++i)
            a[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('a' + i));
        return a;
    }();
    static const std::array<std::string, 10> digits = [] {
        std::array<std::string, 10> a;
        for (int i = 0; i < 10; ++i) a[static_cast<std::size_t>(i)] = "alpha" + std::to_string(i);
        return a;
    }();
    static const std::array<std::string, 12> fkeys = [] {
        std::array<std::string, 12> a;
        for (int i = 0; i < 12; ++i) a[static_cast<std::size_t>(i)] = "f" + std::to_string(i + 1);
        return a;
    }();
    int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return letters[static_cast<std::size_t>(k - static_cast<int>(KeyCode::A))];
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return digits[static_cast<std::size_t>(k - static_cast<int>(KeyCode::Alpha0))];
    if (key >= KeyCode::F1 && key <= KeyCode::F12)
        return fkeys[static_cast<std::size_t>(k - static_cast<int>(KeyCode::F1))];
    for (const KeyName& n : kNamedKeys)
        if (n.key == key) return n.name;
    // A key without a name reads the same as KeyCode::None, so the two cannot be told apart from
    // the result.
    return "none";
}

bool Input::GetKey(KeyCode key) {
    return In().held.count(key) != 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return In().down.count(key) != 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return In().up.count(key) != 0;
}
bool Input::anyKey() {
    return !In().held.empty();
}
bool Input::anyKeyDown() {
    return !In().down.empty();
}

bool Input::GetMouseButton(int b) {
    // The range test comes first because the button indexes a fixed array; other numbers read as
    // not pressed.
    return b >= 0 && b < 3 && In().mouse[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && In().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && In().mouseUp[b];
}
Vector3 Input::mousePosition() {
    return Vector3(In().mousePosition);
}

float Input::GetAxis(std::string_view axis) {
    auto it = In().axes.find(axis);
    // An axis that was not set reads as 0, the same as one at rest.
    return it == In().axes.end() ? 0.0f : it->second;
}
float Input::GetAxisRaw(std::string_view axis) {
    float v = GetAxis(axis);
    // Keeps just the sign, with no dead zone: 0.01 becomes 1.
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}
bool Input::GetButton(std::string_view button) {
    auto it = In().buttons.find(button);
    return it != In().buttons.end() && it->second;
}
bool Input::GetButtonDown(std::string_view button) {
    return In().buttonsDown.count(button) != 0;
}
bool Input::GetButtonUp(std::string_view button) {
    return In().buttonsUp.count(button) != 0;
}

int Input::touchCount() {
    return static_cast<int>(In().touches.size());
}
Touch Input::GetTouch(int index) {
    // An index outside the list gives a default Touch, so a stale index does not read past the
    // end.
    if (index < 0 || index >= touchCount()) return {};
    return In().touches[static_cast<std::size_t>(index)];
}
std::vector<Touch> Input::touches() {
    return In().touches;
}
bool Input::multiTouchEnabled() {
    return In().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    In().multiTouch = enabled;
}

void Input::SetKey(KeyCode key, bool down) {
    // Drops a release still pending from PressKey, so a key set down explicitly is not let go at
    // the end of the frame.
    In().releaseAtFrameEnd.erase(key);
    Press(In().held, In().down, In().up, key, down);
}

void Input::PressKey(KeyCode key) {
    Press(In().held, In().down, In().up, key, true);
    // The release is queued instead of done at once, so the key reads as held until then. A key
    // that was already held gets no new down edge but is queued too.
    In().releaseAtFrameEnd.insert(key);
}

void Input::SetMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    detail::InputState& in = In();
    // Both edges compare with the old state, so they must be worked out before the state is
    // overwritten below. They are set here but not cleared, which lets a press and a release in
    // one frame both show.
    if (down && !in.mouse[b]) in.mouseDown[b] = true;
    if (!down && in.mouse[b]) in.mouseUp[b] = true;
    in.mouse[b] = down;
}

void Input::SetMousePosition(Vector2 position) {
    In().mousePosition = position;
}
bool Input::IsMouseDeltaAxis(std::string_view axis) {
    return axis == "Mouse X" || axis == "Mouse Y" || axis == "Mouse ScrollWheel";
}

void Input::SetAxis(std::string_view axis, float value) {
    // Mouse deltas are movements, not stick positions, and may exceed 1, so they are stored
    // unclamped; on other axes 1.5 becomes 1.
    In().axes[std::string(axis)] = IsMouseDeltaAxis(axis) ? value : Mathf::Clamp(value, -1.0f, 1.0f);
}

void Input::SetButton(std::string_view button, bool down) {
    detail::InputState& in = In();
    // Read before the new state is stored. A button not seen before counts as up, so releasing it
    // first records no edge.
    bool was = GetButton(button);
    if (down && !was) in.buttonsDown.insert(std::string(button));
    if (!down && was) in.buttonsUp.insert(std::string(button));
    in.buttons[std::string(button)] = down;
}

void Input::BeginTouch(int fingerId, Vector2 position) {
    if (FindTouch(fingerId)) {  // a finger already down only moves
        MoveTouch(fingerId, position);
        return;
    }
    // Appended even when a finished touch of the same finger is still listed, so readers may see
    // both, the older one first.
    In().touches.push_back(Touch{fingerId, position, Vector2::zero(), TouchPhase::Began, 1});
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t) return;
    // Movement adds up over several calls: from x 10 to 13 and then 18 the delta is 8, not 5. The
    // old position is needed here, so it is replaced afterwards.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that moves right after it began stays Began, so the start is not hidden from
    // readers.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::EndTouch(int fingerId) {
    // The touch stays in the list with its last position, so readers can see it end. Later moves
    // or ends for this finger no longer find it.
    if (Touch* t = FindTouch(fingerId)) t->phase = TouchPhase::Ended;
}

void Input::CancelTouch(int fingerId) {
    if (Touch* t = FindTouch(fingerId)) t->phase = TouchPhase::Canceled;
}

void Input::Reset() {
    // This is a setting, not input, so it survives the reset. Held keys vanish without an up edge,
    // since the edge sets are replaced as well.
    bool multi = In().multiTouch;
    In() = detail::InputState{};
    In().multiTouch = multi;
}

}  // namespace cb
