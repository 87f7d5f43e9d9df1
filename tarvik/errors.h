// The printer's answer numbers, named after the messages Calvora shows for them.
#ifndef TARVIK_ERRORS_H
#define TARVIK_ERRORS_H

namespace tarvik::err {

constexpr int Ok = 0;
constexpr int Offline = 4;                   // Impressora fora de linha ou desligada.
constexpr int FiscalReceiptOpen = 65;        // Impressora com cupom fiscal aberto.
constexpr int TooManyUsers = 66;             // Número máximo de cabeçalhos alcançado.
constexpr int LineLength = 67;               // Erro no tamanho da linha.
constexpr int HeaderPrinted = 68;            // Cabeçalho já impresso.
constexpr int SaleNotStarted = 69;           // Não começou a venda.
constexpr int InvalidValue = 70;             // Valor inválido.
constexpr int TooManyReductions = 78;        // Número máximo de reduções alcançado.
constexpr int Checksum = 79;                 // Erro de checksum (erro de comunicação).
constexpr int WordTotal = 80;                // Não use a palavra TOTAL em descrições.
constexpr int PaperLow = 81;                 // Papel próximo do fim.
constexpr int DateNotFound = 82;             // Data não localizada.
constexpr int RamLost = 85;                  // Perda da RAM (requer intervenção técnica).
constexpr int AlreadyTotalled = 87;          // Cupom já totalizado.
constexpr int CannotCancelSale = 88;         // Não pode cancelar venda.
constexpr int Incomplete = 89;               // Comando não completo.
constexpr int DocumentOpen = 90;             // Cupom aberto.
constexpr int NothingToCancel = 91;          // Não há cupom a cancelar.
constexpr int NotProgrammed = 94;            // Comprovante não programado ou taxa inválida.
constexpr int InvalidCancel = 95;            // Cancelamento inválido.
constexpr int ReductionNotFound = 97;        // Redução Z não localizada.
constexpr int Intervention = 99;             // Impressora em intervenção técnica.
constexpr int SalePeriod = 100;              // Impressora em período de venda.
constexpr int NeedsIntervention = 101;       // Comando aceito só com intervenção técnica.
constexpr int InvalidDiscount = 102;         // Desconto inválido.
constexpr int TooManyLines = 103;            // Limite de linhas por cupom ultrapassado.
constexpr int CommercialAfterTotal = 104;    // Linha comercial somente após o total.
constexpr int InvalidCnpj = 105;             // Número do CGC ou Inscrição Estadual inválido.
constexpr int RatePositionUnavailable = 106; // Posição de alíquota não disponível.
constexpr int InvalidCommand = 107;          // Comando inválido.
constexpr int InvalidChange = 110;           // Alteração inválida.
constexpr int DateAlreadyChanged = 111;      // Data já alterada.
constexpr int RateNotLoaded = 112;           // Alíquota não carregada.
constexpr int WaitingClose = 113;            // Fechamento diário não realizado.
constexpr int CloseDone = 115;               // Fechamento já realizado.
constexpr int OneHourOnly = 116;             // Ajuste somente de +/- 1 hora.
constexpr int InvalidSurcharge = 117;        // Acréscimo inválido.
constexpr int PaymentIncomplete = 118;       // Pagamento incompleto.
constexpr int ChequeNotPlaced = 119;         // Cheque não posicionado.
constexpr int ChequeSequence = 120;          // Comando para cheque fora da seqüência.
constexpr int FiscalMemoryWrite = 121;       // Erro de gravação na memória fiscal.
constexpr int OutOfSequence = 126;           // Comando fora de seqüência.
constexpr int AuthNoPaper = 127;             // Autenticação sem papel.
constexpr int InvalidDate = 133;             // Data inválida.
constexpr int ItemOutOfRange = 134;          // Item fora da faixa.
constexpr int ItemNotSold = 135;             // Item não vendido.
constexpr int WrongParameter = 136;          // Parâmetro errado.
constexpr int ItemValueLimit = 137;          // Limite de valor de item ultrapassado.
constexpr int PaymentUndefined = 139;        // Pagamento não definido.
constexpr int AuthLimit = 140;               // Limite de Autenticação atingido.
constexpr int PositionProgrammed = 142;      // Posição já programada.
constexpr int NoSuchPosition = 143;          // Posição inexistente.
constexpr int LinkedPending = 144;           // Cupom vinculado pendente.
constexpr int TooManyLinked = 145;           // Excesso de Documentos Vinculados.
constexpr int InvalidIe = 150;               // Inscrição estadual inválida.
constexpr int AmountInWordsTooLong = 151;    // Extenso excedido.
constexpr int ZeroReceipt = 152;             // Cupom com valor zerado.
constexpr int EncodingProgrammed = 153;      // Codificação já programada.
constexpr int NoLinks = 154;                 // Não há vínculos a cupom.
constexpr int RepeatedSymbol = 156;          // Caracter repetido na codificação.
constexpr int ForbiddenSymbol = 157;         // Caracter proibido na codificação.

} // namespace tarvik::err

#endif
