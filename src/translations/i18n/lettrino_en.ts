<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FontFolderOpening</name>
    <message numerus="yes">
        <source>%n font families</source>
        <translation>
            <numerusform>%n font family</numerusform>
            <numerusform>%n font families</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n files left out</source>
        <translation>
            <numerusform>%1, %n file left out</numerusform>
            <numerusform>%1, %n files left out</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>InstallMessages</name>
    <message numerus="yes">
        <source>The font family %1 was not completely uninstalled: %n of its files could not be removed.</source>
        <translation>
            <numerusform>The font family %1 was not completely uninstalled: %n of its files could not be removed.</numerusform>
            <numerusform>The font family %1 was not completely uninstalled: %n of its files could not be removed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The font family %1 was not completely installed: %n of its files could not be installed.</source>
        <translation>
            <numerusform>The font family %1 was not completely installed: %n of its files could not be installed.</numerusform>
            <numerusform>The font family %1 was not completely installed: %n of its files could not be installed.</numerusform>
        </translation>
    </message>
</context>
</TS>
