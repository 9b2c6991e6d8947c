#pragma once

// Prioridade da thread que chama.
namespace plataforma {

// Sobe dois degraus, como faz quem precisa ler o aparelho sem atraso; sem
// permissão para isso a prioridade fica como está.
void elevarPrioridade();

}  // namespace plataforma
