#pragma once
#include "plataforma/https.h"

// A implementação Linux de getHttps, sobre a libcurl.
namespace plataforma {

// O resultado de curl_easy_perform (um CURLcode) como falha; `depoisDo200` diz que os
// cabeçalhos de uma resposta 200 já tinham chegado.
FalhaHttps falhaDoCurl(int codigo, bool depoisDo200);

}  // namespace plataforma
