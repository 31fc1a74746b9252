#pragma once

class TJDUrlLabel;

// Gives the window's two web links their designed values: the maker's site and its donation page.
void applyLinkLabelDesign(TJDUrlLabel &JDUrlLabel1, TJDUrlLabel &JDUrlLabel2);
