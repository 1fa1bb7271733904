// Registers every component type the prison scenes use (physics, render, controls, round).
#pragma once

void RegisterSceneComponentsForTests();
