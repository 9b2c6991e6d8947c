#pragma once
#include <functional>
#include <vector>

#include "veiculos/imagens_na_tela.h"

namespace tela {

// O que a faixa de miniaturas pediu neste quadro.
struct AcaoDaFaixa {
    int abrir = -1;  // índice da imagem a abrir na galeria
    bool carregar = false;
    bool doBanco = false;
    bool usarTela = false;
};

// Até seis miniaturas em duas colunas, "e mais N na galeria" e os botões que correm na
// largura ("Usar a tela atual" só com `comBotaoDaTela`). `previa` recebe cada miniatura
// visível ainda sem textura, para tentar carregá-la.
AcaoDaFaixa desenharFaixaDeImagens(std::vector<ImagemComPrevia>& itens, bool comBotaoDaTela,
                                   const std::function<void(ImagemComPrevia&)>& previa);

// Os botões em fila: cada um depois do primeiro na mesma linha enquanto cabe na borda direita.
class FilaQueCorre {
public:
    bool botao(const char* texto, const char* dica);

private:
    bool primeiro_ = true;
};

}  // namespace tela
