// Registers every component type the prison scenes use (physics, render, audio, controls, round,
// interface, session and front end).
#pragma once

void RegisterSceneComponentsForTests();
