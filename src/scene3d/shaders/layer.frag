// The layer's surface (premultiplied alpha) faded by the opacity accumulated down the scene tree.
#ifdef GL_ES
precision mediump float;
#endif
varying highp vec2 vTexCoord;
uniform sampler2D surface;
uniform lowp float opacity;

void main()
{
    gl_FragColor = texture2D(surface, vTexCoord) * opacity;
}
