#pragma once
#include <string>
#include <string_view>

namespace tela {

// O texto pronto para o HTML e o SVG do relatório: "&", "<", ">" e as aspas duplas viram
// entidades; o apóstrofo e os demais bytes (UTF-8 inclusive) passam iguais. Todo texto
// vindo de ficha, anotação, perfil ou erro passa por aqui; os textos fixos, não.
std::string escaparHtml(std::string_view texto);

}  // namespace tela
