// Registers every component type the prison scenes use (physics, render, audio, controls, round).
#pragma once

void RegisterSceneComponentsForTests();
