/* A small C client of the driver library: sells one receipt of one item on the printer the
   library reaches (TARVIK_COM1 names the device) and prints the receipt's COO. Exit status 0
   when every call was accepted. */
#include <tarvik.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int coo(void) {
    int32_t one = 1;
    const char* status = ecfStatusCupom(&one);
    char digits[7] = {0};
    if (strstr(status, "Erro") != NULL || strlen(status) < 11) {
        return -1;
    }
    memcpy(digits, status + 5, 6);
    return atoi(digits);
}

int main(void) {
    if (ChangePort(0) != 0 || ecfImpCab(0) != 0 ||
        ecfVendaItem3d("2002", "ITEM DO CLIENTE C", "001,000", "250", 0, "UN", "2") != 0 ||
        ecfPagamento(0, "00", "250", 0) != 0 || ecfFimTransVinc("CLIENTE C", "00") != 0) {
        return 1;
    }
    printf("%d\n", coo());
    return 0;
}
