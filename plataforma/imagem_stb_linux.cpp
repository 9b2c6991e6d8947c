// O decodificador do stb (PNG, JPEG, BMP), compilado só aqui. Com arquivos danificados, essa
// versão do stb tem comportamentos indefinidos que só estragam a imagem já estragada (o JPEG
// desloca 33 bits num trecho comprimido que acaba antes; o PNG passa um ponteiro nulo ao
// memcpy de um pedaço vazio). Nos testes com sanitizadores este arquivo fica sem o UBSan
// (plataforma/CMakeLists.txt); o AddressSanitizer continua vigiando a memória.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
