// First-person weapons, avatars and the fight buttons of the prison scenes.
#include "PrisonFight.h"

#include <string>
#include <utility>
#include <vector>

#include "scenekit/Hud.h"
#include "scenekit/Ui.h"

namespace mapgen {

namespace {

// The first-person weapons are drawn by the weapon camera alone (see LocalPlayer).
constexpr int kWeaponLayer = 8;
// Path from the player's root to the node that FirstPersonWeapons builds. ManagerPath and the
// bow's firePoint are put together from it as plain strings, so renaming WeaponManager or moving
// it in the hierarchy means changing this constant too.
constexpr const char* kManagerPath = "ExampleCharacter/LookObject/Main Camera/Weapon Camera/WeaponManager";
// Sizes the shirt table, the wrap in SkinShirt and the loops that number the materials from 1 to
// 20. A larger count without new table rows still compiles, and the added skins get default
// colours.
constexpr int kSkinCount = 20;

// Callers may add fields to the returned object before pushing it, as BloodBar does with "lit".
Json Material(const std::string& name, const Rgba& color) {
    Json m = Json::Object();
    m.Set("name", name);
    m.Set("color", Color(color));
    return m;
}

// The shirt colour of each catalogue skin, in skin order (1 .. 20): the body, sleeves and
// first-person sleeve of a robber in that skin.
Rgba SkinShirt(int n) {
    static const Rgba kShirts[kSkinCount] = {
        {0.92, 0.45, 0.10}, {0.15, 0.45, 0.85}, {0.20, 0.65, 0.25}, {0.75, 0.15, 0.15}, {0.55, 0.25, 0.70},
        {0.95, 0.80, 0.15}, {0.10, 0.60, 0.60}, {0.40, 0.40, 0.42}, {0.95, 0.55, 0.65}, {0.35, 0.22, 0.12},
        {0.05, 0.05, 0.08}, {0.95, 0.95, 0.95}, {0.55, 0.75, 0.15}, {0.10, 0.20, 0.45}, {0.80, 0.35, 0.05},
        {0.45, 0.10, 0.25}, {0.30, 0.85, 0.80}, {0.70, 0.60, 0.40}, {0.85, 0.10, 0.55}, {0.25, 0.30, 0.15}};
    // Skins count from 1 and the table from 0: skin 1 reads entry 0, skin 20 entry 19, and skin 21
    // wraps back to entry 0. n must be at least 1, since the remainder keeps its sign and 0 would
    // give index -1.
    return kShirts[(n - 1) % kSkinCount];
}

// The hat is the shirt darkened to 45 percent, so it follows any change to the table: skin 1's
// (0.92, 0.45, 0.10) gives about (0.41, 0.20, 0.05).
Rgba SkinHat(int n) {
    const Rgba s = SkinShirt(n);
    return {s.r * 0.45, s.g * 0.45, s.b * 0.45};
}

// Skin 1 is the starting look. Its material names and colours equal the first entries of the body
// and hat lists that AvatarNode builds, so the two places must change together.
BodyLook RobberLook() {
    BodyLook look;
    look.shirt = SkinShirt(1);
    look.trousers = {0.85, 0.4, 0.08};
    look.hat = SkinHat(1);
    look.bodyMaterial = "Skin_1_2";
    look.hatMaterial = "SkinHat_1";
    look.stripes = true;
    return look;
}

// The colours are fixed here instead of coming from the skin table, and the material names stay
// outside the numbered "Skin_" series.
BodyLook CopLook() {
    BodyLook look;
    look.shirt = {0.12, 0.22, 0.55};
    look.trousers = {0.08, 0.1, 0.2};
    look.hat = {0.08, 0.12, 0.3};
    look.bodyMaterial = "CopBody";
    look.hatMaterial = "CopHat";
    look.peakedCap = true;
    return look;
}

// The six hand-held models of a hand set; the winter set swaps in the festive club, sword and bow.
std::vector<Node> HeldModels(bool festive) {
    // The node names equal the weaponName values in kWeapons, so one name stands for a weapon both
    // in the avatar's hands and in first person.
    std::vector<Node> models;
    models.push_back(HeldModelNode(HeldModel::Fist, "hand"));
    models.push_back(HeldModelNode(HeldModel::Sword, "sword", festive));
    models.push_back(HeldModelNode(HeldModel::Bow, "bow", festive));
    models.push_back(HeldModelNode(HeldModel::Club, "club", festive));
    models.push_back(HeldModelNode(HeldModel::Ladder, "ladder"));
    models.push_back(HeldModelNode(HeldModel::Valve, "valve"));
    // Every model starts hidden, so a fresh avatar shows none until one is activated. The loop
    // needs the reference: with a copy, the nodes in the vector would stay active.
    for (Node& m : models) m.Active(false);
    return models;
}

Json BodyClips() {
    return Json::Strings({"Idle", "Idle_yotate", "Walk", "Walk_obscene", "Sitdown", "Crouch", "Pushup",
                          "Dance", "Happy", "Hug"});
}

// The ten body clips in the same order, followed by three attack clips that only the hands have. A
// pose added to BodyClips belongs here too, or body and hands no longer share it.
Json HandClips() {
    return Json::Strings({"Idle", "Idle_yotate", "Walk", "Walk_obscene", "Sitdown", "Crouch", "Pushup",
                          "Dance", "Happy", "Hug", "Attack", "Attack_1", "BowAttack"});
}

// The starting clip should be one of the listed names; nothing here checks it.
Json AnimationFields(Json clips, const char* first) {
    Json f = Json::Object();
    f.Set("clips", std::move(clips));
    f.Set("clip", first);
    return f;
}

Node AnimatedHandSet(const std::string& name, const BodyLook& look, bool festive) {
    Node set = HandSet(name, look, HeldModels(festive));
    set.Component("Animation", AnimationFields(HandClips(), "Idle"));
    return set;
}

struct FirstPersonWeapon {
    const char* object;  // the weapon object under the manager
    const char* name;    // weaponName
    int type;            // weaponType
    HeldModel model;
    const char* normal;   // the model's name in the normal theme
    const char* festive;  // and in the festive one (empty: one model for both)
};

// Row order sets the order of the manager's children and of the playerWeapons list. It is not the
// weaponType: Sword is the third row but has type 0, so look weapons up by the field and not by
// position.
constexpr FirstPersonWeapon kWeapons[] = {
    {"Hand", "hand", 3, HeldModel::Fist, "", ""},
    {"Club", "club", 2, HeldModel::Club, "mugun", "mugunChristmas"},
    {"Sword", "sword", 0, HeldModel::Sword, "jian", "jianChristmas"},
    {"Bow", "bow", 1, HeldModel::Bow, "bow", "bowChristmas"},
    {"Ladder", "ladder", 4, HeldModel::Ladder, "ladder", ""},
    {"Valve", "valve", 5, HeldModel::Valve, "valve", ""},
};

// One first-person weapon: the arm and fist on "handother1/handright1" (the weapon's animation
// player), small in the lower right of the view, holding its model(s).
Node FirstPersonWeaponNode(const FirstPersonWeapon& w, const Rgba& skin) {
    Node weapon(w.object);
    Json f = Json::Object();
    f.Set("weaponType", w.type);
    f.Set("weaponName", w.name);
    f.Set("Attack", "weapon_attack");
    // Type 1 is the Bow row. Its firePoint path spells out the nodes built below and the normal
    // model's name "bow", so renaming any of them breaks the path.
    if (w.type == 1) {
        f.Set("firePoint", std::string(kManagerPath) + "/Bow/handother1/handright1/bow/firePoint");
        f.Set("arrow", "ZTArrow");
        f.Set("bowAttack", "bow_attack");
        f.Set("reloadSound", "bow_reload");
    }
    weapon.Component("ZTWeaponScript", std::move(f)).Sound();
    Node other("handother1");
    other.At(0.3, -0.27, 0.78).Euler(0, -12, 0);
    Node right("handright1");
    right.Component("Animation",
                    AnimationFields(Json::Strings({"Idle_1", "Attack", "Attack_1", "BowAttack"}), "Idle_1"));
    Node sleeve("sleeve");
    // Material name and colour are the same pair that AddFightParts passes as handmaterial. The
    // fist takes the skin parameter instead.
    sleeve.At(0.02, -0.03, -0.12).Scale(0.05, 0.05, 0.2).Mesh("Box", "FPHand", SkinShirt(1));
    right.Child(std::move(sleeve));
    Node fist("fist");
    fist.Scale(0.06, 0.06, 0.07).Mesh("Sphere", "FPFist", skin);
    right.Child(std::move(fist));
    const double s = w.model == HeldModel::Ladder ? 0.22 : 0.3;
    // Both looks become siblings under the same hand and neither is deactivated here: Club gets
    // "mugun" and "mugunChristmas" side by side. An empty name adds no model, but a null one would
    // be dereferenced, so each row needs real strings.
    if (*w.normal) right.Child(HeldModelNode(w.model, w.normal, false).Scale(s, s, s));
    if (*w.festive) right.Child(HeldModelNode(w.model, w.festive, true).Scale(s, s, s));
    other.Child(std::move(right));
    weapon.Child(std::move(other));
    // Comes after the whole arm is attached, so that the sleeve, fist and models are there to
    // receive the layer.
    weapon.LayerAll(kWeaponLayer);
    return weapon;
}

// "Bow" gives the manager's path followed by "/Bow"; the argument must be the object name from
// kWeapons, not the weaponName.
std::string ManagerPath(const std::string& object) {
    return std::string(kManagerPath) + "/" + object;
}

// The floating name, health bar and team badge: the red fill shrinks toward its left end over a
// dark back, the badge takes the material of the record's badge.
Node BloodBar() {
    Node bar("BloodBar");
    Json f = Json::Object();
    Json logos = Json::Array();
    const Rgba kLogo[4] = {{0.95, 0.8, 0.2}, {0.2, 0.7, 0.95}, {0.3, 0.85, 0.3}, {0.9, 0.3, 0.8}};
    for (int i = 0; i < 4; ++i) {
        Json m = Material("TeamLogo_" + std::to_string(i), kLogo[i]);
        // Set on each badge material after Material has filled in name and colour.
        m.Set("lit", false);
        logos.Push(std::move(m));
    }
    f.Set("mTeamLogoMaterials", std::move(logos));
    bar.At(0, 1.2, 0).Component("ZTBloodBar", std::move(f));
    Node back("back");
    // With a unit box the back spans z 0.007 to 0.017 and the fill -0.01 to 0.01, so the fill's
    // front face lies clear of the back. The extra 0.04 in width and 0.03 in height leave a thin
    // dark rim.
    back.At(0, 0, 0.012).Scale(1.04, 0.13, 0.01).FlatMesh("Box", "BloodBack", {0.08, 0.08, 0.08});
    bar.Child(std::move(back));
    Node blood("blood");
    blood.Scale(1.0, 0.1, 0.02).FlatMesh("Box", "BloodFill", {0.9, 0.12, 0.1});
    bar.Child(std::move(blood));
    Node name("Name");
    name.At(0, 0.2, 0).Text("PlayerX", {1, 1, 1}, 0.2);
    bar.Child(std::move(name));
    Node logo("TeamLogo");
    // Starts with the name and colour of entry 0 in mTeamLogoMaterials, so the badge matches the
    // list before any record is applied.
    logo.At(-0.7, 0, 0).Scale(0.22, 0.22, 0.02).FlatMesh("Box", "TeamLogo_0", kLogo[0]);
    bar.Child(std::move(logo));
    return bar;
}

}  // namespace

Node FirstPersonWeapons(const Rgba& skin) {
    Node manager("WeaponManager");
    Json f = Json::Object();
    Json all = Json::Array();
    // Only the hand is listed at the start, which makes index 0 the hand. The other weapons are
    // built as children below, and AddFightParts lists the paths of all of them for the pick-up
    // component.
    all.Push(ManagerPath("Hand"));
    f.Set("allWeapons", std::move(all));
    f.Set("index", 0);
    f.Set("takeInAudio", "weapon_take_in");
    manager.Tag("WeaponManager").Component("ZTWeaponManager", std::move(f)).Sound();
    for (const FirstPersonWeapon& w : kWeapons) manager.Child(FirstPersonWeaponNode(w, skin));
    manager.LayerAll(kWeaponLayer);
    return manager;
}

Node AimDirection() {
    return Node("Direction");
}

// A thrown weapon is pushed along the throw point's down direction: tipped over backwards, that
// points ahead of the view and a little above it. It sits just beyond the body's reach.
Node ThrowPoint() {
    Node p("ThrowPoint");
    // Turning down (0, -1, 0) by -105 degrees about x gives about (0, 0.26, 0.97), which is 15
    // degrees above straight ahead; -90 would throw level.
    p.At(0, -0.3, 1.0).Euler(-105, 0, 0);
    return p;
}

// Changes the player in place. It writes paths to the throw point and the weapons but does not
// create those nodes, so the caller must attach them under the same names.
void AddFightParts(Node& player) {
    Json pick = Json::Object();
    pick.Set("pickUpStyle", "Add");
    pick.Set("spawnObject", "ExampleCharacter/LookObject/ThrowPoint");
    Json weapons = Json::Array();
    for (const FirstPersonWeapon& w : kWeapons) weapons.Push(ManagerPath(w.object));
    pick.Set("playerWeapons", std::move(weapons));
    // The festive look of a lying prop is the prop's own; both themes throw the same templates.
    for (const char* t : {"sword", "swordChristmas"}) pick.Set(t, "goPropSword");
    // Each key is a held weapon's name and each value the prop to drop for it. The values must
    // match entries of kPropTemplates.
    for (const char* t : {"bow", "bowChristmas"}) pick.Set(t, "goPropBow");
    for (const char* t : {"club", "clubChristmas"}) pick.Set(t, "goPropClub");
    pick.Set("ladder", "goPropLadder");
    pick.Set("valve", "goPropValve");
    pick.Set("doorSound", "valve_knock");
    player.Component("ZTWeaponPickUp", std::move(pick));
    player.Component("ZTThemeWeaponSelect");
    Json skin = Json::Object();
    skin.Set("handmaterial", Material("FPHand", SkinShirt(1)));
    Json hands = Json::Array();
    for (int n = 1; n <= kSkinCount; ++n)
        hands.Push(Material("Skin_" + std::to_string(n) + "_1", SkinShirt(n)));
    // Entry 0 is skin 1. The "_1" names are for hands and the "_2" names in AvatarNode for bodies:
    // Skin_3_1 and Skin_3_2 share one shirt colour.
    skin.Set("robberHandSkin", std::move(hands));
    player.Component("ZTExampleSkin", std::move(skin));
    Json cross = Json::Object();
    cross.Set("crosshairTexture", "White");
    player.Component("ZTCrossHair", std::move(cross));
    Node hit("BulletHitAudio");
    hit.Sound("bullet_hit");
    player.Child(std::move(hit));
}

// The role is both the component to add and the switch for the look: exactly "ZTRobber" gives the
// robber and his skin lists, while any other string gives the cop's look. The root name doubles as
// the tag.
Node AvatarNode(const std::string& rootName, const std::string& role) {
    const bool robber = role == "ZTRobber";
    const BodyLook look = robber ? RobberLook() : CopLook();
    Node a(rootName);
    a.Tag(rootName);
    a.Component("ZTPlayerInfo");
    Json capsule = Json::Object();
    capsule.Set("radius", 0.4);
    capsule.Set("height", 1.8);
    a.Component("CapsuleCollider", std::move(capsule));
    Json anim = Json::Object();
    anim.Set("arrow", "ZTArrow");
    a.Component("ZTMillorPlayerAnimationControl", std::move(anim));
    a.Component("ZTMillorPlayerWeaponSelect");
    a.Component(role);
    if (robber) {
        Json skins = Json::Object();
        Json bodies = Json::Array();
        Json hats = Json::Array();
        for (int n = 1; n <= kSkinCount; ++n) {
            bodies.Push(Material("Skin_" + std::to_string(n) + "_2", SkinShirt(n)));
            hats.Push(Material("SkinHat_" + std::to_string(n), SkinHat(n)));
        }
        skins.Set("robberBodySkin", std::move(bodies));
        skins.Set("robberHatSkin", std::move(hats));
        a.Component("ZTCharacterSkin", std::move(skins));
    }
    std::vector<Node> sets;
    sets.push_back(AnimatedHandSet("handright", look, false));
    // Both hand sets exist on every avatar, with the festive one inactive, so the normal set is
    // the default and a theme change only has to swap which one is active.
    sets.push_back(AnimatedHandSet("handrightThemeChristmas", look, true).Active(false));
    Node body = Humanoid("handother", look, std::move(sets));
    // The body has its own Animation beside the one on each hand set, so the hands can play an
    // attack while the body keeps its pose.
    body.Component("Animation", AnimationFields(BodyClips(), "Idle"));
    Node holder("Capsule");
    holder.At(0, 0.4, 0);
    holder.Child(std::move(body));
    a.Child(std::move(holder));

    Node audio("Audio");
    Node die("EnemyDieAudio");
    die.Sound("enemy_die");
    audio.Child(std::move(die));
    a.Child(std::move(audio));

    Node follow("FollowCamera");
    follow.At(0, 2.2, -3.5).Euler(20, 0, 0);
    Json cam = Json::Object();
    cam.Set("fieldOfView", 65.0);
    // Clears bit 8 and keeps the rest: 1 << 8 is 256 and its complement -257. This camera
    // therefore skips the first-person weapons.
    cam.Set("cullingMask", ~(1 << kWeaponLayer));
    // Both start disabled, so spawning an avatar does not add another running camera or listener
    // to the scene.
    follow.Component("Camera", std::move(cam), false).Component("AudioListener", Json::Object(), false);
    a.Child(std::move(follow));
    a.Child(BloodBar());
    return a;
}

// The root name is the string that the bow weapon and the avatar's animation control hold in their
// "arrow" fields; rename all three together. Without gravity the arrow does not drop in flight.
Json ArrowTemplate() {
    Node arrow = HeldModelNode(HeldModel::Arrow, "ZTArrow");
    Json body = Json::Object();
    body.Set("useGravity", false);
    arrow.Component("Rigidbody", std::move(body));
    return arrow.Take();
}

Node FightButtons() {
    using scenekit::ui::NamedButton;
    Node group = ui::At("Fight");
    // All four sit in the bottom-right corner: moved inwards together on a notched screen.
    group.Tag(scenekit::hud::kBottomRight);
    group.Child(
        NamedButton("FireButton", 540, -230, 150, 150, "", "UIButtonEventKit", "Fire", 24, "FireButton"));
    group.Child(
        NamedButton("JumpButton", 560, -100, 90, 90, "", "UIButtonEventKit", "Jump", 24, "JumpButton"));
    group.Child(
        NamedButton("UseButton", 400, -150, 100, 100, "", "UIButtonEventKit", "RightTap", 24, "UseButton"));
    // Shown by the bow while it is drawn.
    Node arrows = ui::At("arrowAmount", 400, -230);
    // Added disabled, which keeps the starting text hidden until the bow enables the label.
    arrows.Component("UILabel", ui::LabelFields("100 | 100", ui::kGold, 24, 160, 6), false);
    group.Child(std::move(arrows));
    return group;
}

// Expects the type without the "go" prefix of the template names: "PropClub" matches, "goPropClub"
// does not. For any other type, such as food, it returns false and leaves model untouched, so
// check the result before using it.
bool WeaponPropModel(const std::string& propType, Node& model) {
    static const std::pair<const char*, HeldModel> kProps[] = {{"PropClub", HeldModel::Club},
                                                               {"PropSword", HeldModel::Sword},
                                                               {"PropBow", HeldModel::Bow},
                                                               {"PropLadder", HeldModel::Ladder},
                                                               {"PropValve", HeldModel::Valve}};
    for (const auto& [type, held] : kProps)
        if (propType == type) {
            // Lying on its side, a little above the ground so that it turns clear of the floor.
            model = HeldModelNode(held, "Model");
            model.At(0, 0.35, 0).Euler(0, 0, 90);
            return true;
        }
    return false;
}

}  // namespace mapgen
