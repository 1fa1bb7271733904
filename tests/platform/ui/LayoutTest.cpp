// Table layout that stacks children, and the draggable camera that scrolls a list.
#include "UIFixture.h"

namespace cb::test {
namespace {

using Layout = UIFixture;

TEST_F(Layout, TableStacksChildrenByTheirBoundsAndSkipsInactiveOnes) {
    GameObject* table = GameObject::Create("Table");
    table->transform->SetParent(root->transform, false);
    auto* layout = table->AddComponent<UITable>();
    layout->padding = {0, 5};
    GameObject* a = Box("A", 0, 0, 200, 40, 0, table, false);
    GameObject* b = Box("B", 0, 0, 200, 60, 0, table, false);
    GameObject* hidden = Box("Hidden", 0, 0, 200, 100, 0, table, false);
    hidden->SetActive(false);
    GameObject* c = Box("C", 0, 0, 200, 20, 0, table, false);
    layout->Reposition();
    // Centre pivots: a's top at -5 (padding), so its centre at -25; b starts 50 below the origin.
    EXPECT_NEAR(a->transform->localPosition().y, -25.0f, 1e-3f);
    EXPECT_NEAR(b->transform->localPosition().y, -50.0f - 5.0f - 30.0f, 1e-3f);
    EXPECT_NEAR(c->transform->localPosition().y, -120.0f - 5.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(a->transform->localPosition().x, 100.0f, 1e-3f);
    hidden->SetActive(true);
    layout->repositionNow = true;
    Steps(1);
    EXPECT_NEAR(c->transform->localPosition().y, -230.0f - 5.0f - 10.0f, 1e-3f);
}

TEST_F(Layout, DraggingAnEntryScrollsTheListCameraWithinBounds) {
    GameObject* listRoot = GameObject::Create("Rooms");
    listRoot->transform->SetParent(root->transform, false);
    listRoot->transform->SetLocalPosition({3000, 0, 0});
    listRoot->layer = 9;
    auto* table = listRoot->AddComponent<UITable>();
    GameObject* viewObject = GameObject::Create("View Camera");
    viewObject->transform->SetParent(root->transform, false);
    viewObject->transform->SetLocalPosition({3100, -150, 0});
    auto* view = viewObject->AddComponent<UICamera>();
    view->depth = 1;
    view->cullingMask = 1 << 9;
    view->viewRect = Rect(0.25f, 0.0f, 0.5f, 300.0f / 720.0f);  // 640 x 300 pixels at the bottom
    auto* drag = viewObject->AddComponent<UIDraggableCamera>();
    drag->rootForBounds = listRoot;
    drag->momentum = false;
    for (int i = 0; i < 10; ++i) {
        GameObject* entry = Box(("Entry" + std::to_string(i)).c_str(), 0, 0, 200, 100, 0, listRoot);
        entry->layer = 9;
        entry->AddComponent<UIDragCamera>()->draggableCamera = drag;
    }
    table->Reposition();  // 1000 units of entries below the list's origin
    drag->ConstrainToBounds(true);
    const float k = 2.0f / 720.0f;
    EXPECT_NEAR(viewObject->transform->position().y, -150.0f * k, 1e-4f) << "starts at the top";

    Input::BeginTouch(0, {640, 100});
    Steps(1);
    Input::MoveTouch(0, {640, 160});
    Steps(1);
    Input::MoveTouch(0, {640, 400});  // finger up: the list moves up, the camera down
    Steps(1);
    EXPECT_LT(viewObject->transform->position().y, -150.0f * k - 200.0f * k);
    Input::EndTouch(0);
    Steps(1);
    for (int i = 0; i < 10; ++i) {
        Input::BeginTouch(0, {640, 100});
        Steps(1);
        Input::MoveTouch(0, {640, 700});
        Steps(1);
        Input::EndTouch(0);
        Steps(1);
    }
    Steps(120);  // springs back inside: the bottom of the list at the bottom of the view
    EXPECT_NEAR(viewObject->transform->position().y, (-1000.0f + 150.0f) * k, 1e-3f);
}

}  // namespace
}  // namespace cb::test
