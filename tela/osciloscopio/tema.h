#pragma once
#include <imgui.h>

#include "nucleo/paleta.h"

namespace tela {

// Tema claro (true) ou escuro (false) nas 27 cores da interface.
void trocarTema(bool claro);

// Escala da interface (a da tela), guardada na escala global das fontes.
float escalaDaInterface();

inline ImVec4 corImGui(const Cor& c) { return {c.r, c.g, c.b, c.a}; }
inline ImU32 corImGui32(const Cor& c) { return ImGui::ColorConvertFloat4ToU32(corImGui(c)); }

}  // namespace tela
